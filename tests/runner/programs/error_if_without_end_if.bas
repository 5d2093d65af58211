Dim n As Integer = 1
If n > 0 Then                         ' expect error: 'If' without 'End If'
  Print n
