// Egyptian fractions: a fraction between 0 and 1 as a sum of distinct
// unit fractions, by the greedy rule: take the largest 1/d not above what
// is left, d = Ceil(den / num), and go on with the rest. The rest can need
// a denominator beyond 32 bits: then the subtraction raises.
Sub Egyptian(f As Fraction)
  Dim rest As Fraction = f
  Dim sum As String = ""
  Try
    While rest.Num <> 0
      Dim d As Integer = (rest.Den + rest.Num - 1) \ rest.Num
      If sum <> "" Then sum = sum & " + "
      sum = sum & "1/" & d
      rest = rest - New Fraction(1, d)
    Wend
    Print f.Str2() & " = " & sum
  Catch e As FractionIntegerOverflowException
    Print f.Str2() & " = " & sum & " + " & rest.Str2() & ", and the next step overflows"
  End Try
End Sub

Egyptian(New Fraction(4, 13))         ' expect: 4/13 = 1/4 + 1/18 + 1/468
Egyptian(New Fraction(3, 7))          ' expect: 3/7 = 1/3 + 1/11 + 1/231
Egyptian(New Fraction(2, 3))          ' expect: 2/3 = 1/2 + 1/6
Egyptian(New Fraction(1, 5))          ' expect: 1/5 = 1/5
Egyptian(New Fraction(5, 121))        ' expect: 5/121 = 1/25 + 1/757 + 1/763309 + 3/2289925, and the next step overflows
