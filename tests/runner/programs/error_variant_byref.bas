Sub Twice(ByRef n As Integer)
  n = n * 2
End Sub
Dim v As Variant = 1
Twice(v)                              ' expect error: the ByRef parameter 'n' of 'Twice' is an Integer, not a Variant; a ByRef argument has its type
