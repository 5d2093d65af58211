' The Finally is a Try's last clause.
Try
  Print 1
Finally
  Print 2
Catch e                               ' expect error: 'Catch' after 'Finally'; the Finally comes last
End Try
