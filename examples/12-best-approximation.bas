// The best rational approximation of a Double whose denominator is at
// most a bound, found by walking the Stern-Brocot tree: the mediant
// (a + c) / (b + d) of the two bounds a/b and c/d replaces the bound on
// its side of x, until the next mediant's denominator passes the bound.
// The closer of the two bounds is the answer.
Function Best(x As Double, bound As Integer) As Fraction
  Dim whole As Integer = CInt(Floor(x))
  Dim a As Integer = whole
  Dim b As Integer = 1
  Dim c As Integer = whole + 1
  Dim d As Integer = 1
  While b + d <= bound
    Dim m As Integer = a + c
    Dim n As Integer = b + d
    If m < x * n Then
      a = m
      b = n
    ElseIf m > x * n Then
      c = m
      d = n
    Else
      Return New Fraction(m, n)
    End If
  Wend
  If x - a / b <= c / d - x Then
    Return New Fraction(a, b)
  End If
  Return New Fraction(c, d)
End Function

Dim pi As Double = 3.141592653589793
Print Best(pi, 10).Str2()             ' expect: 22/7
Print Best(pi, 100).Str2()            ' expect: 311/99
Print Best(pi, 1000).Str2()           ' expect: 355/113
Print Best(pi, 100000).Str2()         ' expect: 312689/99532
Print Best(0.1, 1000).Str2()          ' expect: 1/10
Print Best(2.718281828459045, 1000).Str2()   ' expect: 1457/536
Print Best(-1.75, 16).Str2()          ' expect: -7/4

// How close 355/113 comes: the error as a Double.
Print ConvToDouble(Best(pi, 1000)) - pi   ' expect: 2.667641894049666e-07
