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

// The check, by a plain search: for each denominator n up to the bound,
// the nearest numerator m; the closest m / n wins, the smaller n on a tie.
Function Search(x As Double, bound As Integer) As Fraction
  Dim p As Integer = CInt(Floor(x + 0.5))
  Dim q As Integer = 1
  For n As Integer = 2 To bound
    Dim m As Integer = CInt(Floor(x * n + 0.5))
    If Abs(x - m / n) < Abs(x - p / q) Then
      p = m
      q = n
    End If
  Next
  Return New Fraction(p, q)
End Function

Sub Show(name As String, x As Double, bound As Integer)
  Dim found As Fraction = Best(x, bound)
  Print name & ", denominator up to " & bound & ": " & found.Str2()
  Dim searched As Fraction = Search(x, bound)
  If searched = found Then
    Print "  check: the search of every denominator finds " & searched.Str2() & " too"
  Else
    Print "  check FAILED: the search of every denominator finds " & searched.Str2()
  End If
End Sub

Dim pi As Double = 3.141592653589793
Show("pi", pi, 10)
' expect: pi, denominator up to 10: 22/7
' expect:   check: the search of every denominator finds 22/7 too
Show("pi", pi, 100)
' expect: pi, denominator up to 100: 311/99
' expect:   check: the search of every denominator finds 311/99 too
Show("pi", pi, 1000)
' expect: pi, denominator up to 1000: 355/113
' expect:   check: the search of every denominator finds 355/113 too
Show("pi", pi, 100000)
' expect: pi, denominator up to 100000: 312689/99532
' expect:   check: the search of every denominator finds 312689/99532 too
Show("0.1", 0.1, 1000)
' expect: 0.1, denominator up to 1000: 1/10
' expect:   check: the search of every denominator finds 1/10 too
Show("e", 2.718281828459045, 1000)
' expect: e, denominator up to 1000: 1457/536
' expect:   check: the search of every denominator finds 1457/536 too
Show("-1.75", -1.75, 16)
' expect: -1.75, denominator up to 16: -7/4
' expect:   check: the search of every denominator finds -7/4 too

// How close 355/113 comes: the error as a Double.
Print ConvToDouble(Best(pi, 1000)) - pi   ' expect: 2.66764189404967e-07
