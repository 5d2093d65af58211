' A procedure's own Dim without a value that hides a top-level name, read
' before it is given one, is most likely meant to be the top-level name:
' the check notes it on standard error, and the program runs.
Dim total As Integer = 5
Sub AddOne()
  Dim total As Integer
  total += 1
  Print total
End Sub
Sub SetFirst()
  Dim total As Integer
  total = 7
  Print total
End Sub
AddOne
SetFirst
Print total
