Print Twice("x")                      ' expect error: no declaration of 'Twice' takes (String); there is 'Twice(n As Integer) As Integer'
Function Twice(n As Integer) As Integer
  Return 2 * n
End Function
