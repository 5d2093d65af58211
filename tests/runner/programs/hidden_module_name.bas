' A procedure's own Dim without a value that hides a top-level name, and
' that nothing reads but its own updates, loses what is stored in it: most
' likely the top-level name was meant. The check notes it on standard
' error, and the program runs; a local that is read (Sum) is not noted.
Dim total As Integer = 5
Sub AddOne()
  Dim total As Integer
  total += 1
  total = total * 2
End Sub
Function Sum(n As Integer) As Integer
  Dim total As Integer
  For i As Integer = 1 To n
    total += i
  Next
  Return total
End Function
AddOne
Print Sum(3)
Print total
