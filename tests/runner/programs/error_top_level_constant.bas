' A Const is known where a variable would be: at the top level, not in a
' procedure, which is told it is a constant.
Const Limit = 10
Function Capped(n As Integer) As Integer
  If n > Limit Then Return Limit      ' expect error: 'Limit' is a top-level constant; a procedure sees only its parameters and its own Dims
  Return n
End Function
