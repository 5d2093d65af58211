// Egyptian fractions: a fraction between 0 and 1 as a sum of distinct
// unit fractions, by the greedy rule: take the largest 1/d not above what
// is left, d = Ceil(den / num), and go on with the rest. The rest can need
// a denominator beyond 32 bits: then the subtraction raises, and what is
// left stands as the last term.
Sub Egyptian(f As Fraction)
  Dim rest As Fraction = f
  Dim sum As String = ""
  Dim overflows As Boolean = False
  Try
    While rest.Num <> 0
      Dim d As Integer = (rest.Den + rest.Num - 1) \ rest.Num
      rest = rest - New Fraction(1, d)
      // Only a term already subtracted joins the text.
      If sum <> "" Then sum = sum & " + "
      sum = sum & "1/" & d
    Wend
  Catch e As FractionIntegerOverflowException
    If sum <> "" Then sum = sum & " + "
    sum = sum & rest.Str2()
    overflows = True
  End Try
  If overflows Then
    Print f.Str2() & " = " & sum & ", and the next step overflows"
  Else
    Print f.Str2() & " = " & sum
  End If
  CheckSum(f, sum)
End Sub

// The check: read the printed terms back one by one and add them up.
// Each piece between two "+" is read as a Fraction (the text after a
// complete fraction, here a blank, is not read).
Sub CheckSum(f As Fraction, terms As String)
  Dim total As New Fraction()
  Dim start As Integer = 1
  Try
    For i As Integer = 1 To Len(terms)
      If Mid(terms, i, 1) = "+" Then
        total = total + New Fraction(Mid(terms, start, i - start))
        start = i + 1
      End If
    Next
    total = total + New Fraction(Mid(terms, start))
  Catch e As FractionIntegerOverflowException
    Print "  check FAILED: the terms add up to more than 32 bits hold, not to " & f.Str2()
    Return
  End Try
  If total = f Then
    Print "  check: the terms add back to " & total.Str2()
  Else
    Print "  check FAILED: the terms add up to " & total.Str2() & ", not " & f.Str2()
  End If
End Sub

Egyptian(New Fraction(4, 13))
' expect: 4/13 = 1/4 + 1/18 + 1/468
' expect:   check: the terms add back to 4/13
Egyptian(New Fraction(3, 7))
' expect: 3/7 = 1/3 + 1/11 + 1/231
' expect:   check: the terms add back to 3/7
Egyptian(New Fraction(2, 3))
' expect: 2/3 = 1/2 + 1/6
' expect:   check: the terms add back to 2/3
Egyptian(New Fraction(1, 5))
' expect: 1/5 = 1/5
' expect:   check: the terms add back to 1/5
Egyptian(New Fraction(5, 121))
' expect: 5/121 = 1/25 + 1/757 + 3/2289925, and the next step overflows
' expect:   check: the terms add back to 5/121
