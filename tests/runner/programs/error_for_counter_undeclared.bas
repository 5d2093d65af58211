For i = 1 To 3                        ' expect error: unknown variable 'i'; declare the counter in the loop: 'For i As Integer = ...'
  Print i
Next
