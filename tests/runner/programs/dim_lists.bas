' One Dim declares several names: names without a type take the type of
' the next name that has one, and each name may have its own type and
' value. Values by hand from the statements.
Dim a, b As Integer
a = 1
b = a + 1
Print a + b                           ' expect: 3
Dim x As Integer, s As String = "q", d As Double = 0.5
Print x & s & d                       ' expect: 0q0.5
Dim p = 2, q = "two"
Print p & q                           ' expect: 2two
' As New gives each name an object of its own.
Dim f, g As New Fraction(1, 3)
Print f Is g                          ' expect: False
Print (f + g).Str                     ' expect: 2/3
' Arrays among them: sized, empty, two-dimensional.
Dim u(2), v() As Double
Print Ubound(u) & " " & Ubound(v)     ' expect: 2 -1
u(2) = 1.5
Print u(2)                            ' expect: 1.5
' Dim m(,) As T: an empty two-dimensional array, as a Function's
' As T(,) gives one.
Function Grid(n As Integer) As Double(,)
  Dim g(n, n) As Double
  g(n, n) = n / 4
  Return g
End Function
Dim m(,) As Double
Print Ubound(m, 1) & " " & Ubound(m, 2) ' expect: -1 -1
m = Grid(2)
Print m(2, 2) & " " & Ubound(m, 2)    ' expect: 0.5 2
Dim k(,) As Integer, t As String
Redim k(1, 3)
Print Ubound(k, 2) & "[" & t & "]"    ' expect: 3[]
