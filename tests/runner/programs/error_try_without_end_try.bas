Try                                   ' expect error: 'Try' without 'End Try'
  Print 1
Catch
  Print 2
