' Prints 1, 2, 3, ... until it is interrupted.
Dim i As Integer = 0
While True
  i = i + 1
  Print i
Wend
