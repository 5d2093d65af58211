// Harmonic numbers H(n) = 1 + 1/2 + ... + 1/n, exactly, until the next
// one no longer fits: its numerator or denominator would pass 2147483647,
// and the sum raises FractionIntegerOverflowException.

// The check: h, which should be H(n), against the same terms summed in
// another order, the even denominators first, then the odd ones. (Not simply backwards: from 1/23
// down to 1/1, a sum on the way would not fit.)
Function SumsAgain(h As Fraction, n As Integer) As Boolean
  Dim s As New Fraction()
  Try
    For j As Integer = 2 To n Step 2
      s = s + New Fraction(1, j)
    Next
    For j As Integer = 1 To n Step 2
      s = s + New Fraction(1, j)
    Next
  Catch e As FractionIntegerOverflowException
    Print "  check FAILED: evens first, then odds, H(" & n & ") overflows"
    Return False
  End Try
  If s = h Then Return True
  Print "  check FAILED: evens first, then odds, H(" & n & ") = " & s.Str2()
  Return False
End Function

Dim h As New Fraction()
Dim n As Integer = 0
Dim agreed As Integer = 0
Try
  Do
    n = n + 1
    h = h + New Fraction(1, n)
    Print "H(" & n & ") = " & h.Str2()
    ' expect: H(1) = 1
    ' expect: H(2) = 3/2
    ' expect: H(3) = 11/6
    ' expect: H(4) = 25/12
    ' expect: H(5) = 137/60
    ' expect: H(6) = 49/20
    ' expect: H(7) = 363/140
    ' expect: H(8) = 761/280
    ' expect: H(9) = 7129/2520
    ' expect: H(10) = 7381/2520
    ' expect: H(11) = 83711/27720
    ' expect: H(12) = 86021/27720
    ' expect: H(13) = 1145993/360360
    ' expect: H(14) = 1171733/360360
    ' expect: H(15) = 1195757/360360
    ' expect: H(16) = 2436559/720720
    ' expect: H(17) = 42142223/12252240
    ' expect: H(18) = 14274301/4084080
    ' expect: H(19) = 275295799/77597520
    ' expect: H(20) = 55835135/15519504
    ' expect: H(21) = 18858053/5173168
    ' expect: H(22) = 19093197/5173168
    ' expect: H(23) = 444316699/118982864
    ' expect: H(24) = 1347822955/356948592
    If SumsAgain(h, n) Then agreed = agreed + 1
  Loop
Catch e As FractionIntegerOverflowException
  Print "H(" & n & ") does not fit in 32 bits"   ' expect: H(25) does not fit in 32 bits
End Try
Print "check: H(1) to H(" & agreed & ") each equal their terms summed evens first, then odds"
' expect: check: H(1) to H(24) each equal their terms summed evens first, then odds
// H(24) is in lowest terms and 25 shares no factor with its denominator,
// so H(25) in lowest terms needs the denominator 25 times as large.
Dim needed As Double = 25.0 * h.Den
If h.Den Mod 5 <> 0 And needed > 2147483647 Then
  Print "check: H(25) needs the denominator 25 * " & h.Den & " = " & needed & ", more than 2147483647"
  ' expect: check: H(25) needs the denominator 25 * 356948592 = 8923714800, more than 2147483647
End If
// The last one that fits, as a Double.
Print ConvToDouble(h)                 ' expect: 3.77595817775351
