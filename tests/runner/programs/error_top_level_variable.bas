Dim total As Integer
Sub Add(n As Integer)
  total = total + n                   ' expect error: 'total' is a top-level variable; a procedure sees only its parameters and its own Dims
End Sub
