' A ByRef parameter may change its argument, so the argument is a
' variable or an element, not a value.
Sub Inc(ByRef n As Integer)
  n += 1
End Sub
Inc 1 + 2                             ' expect error: the ByRef parameter 'n' of 'Inc' takes a variable or an array element, which it may change
