' A ByRef argument has the parameter's type exactly: the procedure stores
' a Double back, which an Integer variable cannot hold.
Sub Halve(ByRef d As Double)
  d = d / 2
End Sub
Dim n As Integer = 3
Halve n                               ' expect error: the ByRef parameter 'd' of 'Halve' is a Double, not an Integer; a ByRef argument has its type
