' A String that outgrows the memory the run may have (or 2147483647
' bytes) ends the run with "out of memory" at its line; what was printed
' stays.
Dim s As String = "x"
Print "doubling"
For i As Integer = 1 To 40
  s = s & s
Next
Print Len(s)
