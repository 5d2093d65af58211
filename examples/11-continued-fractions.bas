// The continued fraction of a Fraction, by Euclid's algorithm: the whole
// part with \, what is left with Mod. Each convergent p/q comes from the
// two before it: p = a * p1 + p2, q = a * q1 + q2.

// The check, by another route: a continued fraction [a0; a1, a2, ...]
// rebuilt from its text as a0 + 1 / [a1; a2, ...]. Val reads the number
// at the front of a text.
Function FromTerms(terms As String) As Fraction
  For i As Integer = 1 To Len(terms)
    Dim c As String = Mid(terms, i, 1)
    If c = ";" Or c = "," Then Return CInt(Val(terms)) + 1 / FromTerms(Mid(terms, i + 1))
  Next
  Return New Fraction(CInt(Val(terms)))
End Function

// The text [a0; a1, a2, ...] with one more term a: the k-th, from 0.
Function AddTerm(terms As String, k As Integer, a As Integer) As String
  Select Case k
  Case 0
    Return Str(a)
  Case 1
    Return terms & "; " & a
  Case Else
    Return terms & ", " & a
  End Select
End Function

Sub Expand(f As Fraction)
  Dim p As Integer = f.Num
  Dim q As Integer = f.Den
  Dim terms As String = ""
  Dim p1 As Integer = 1
  Dim q1 As Integer = 0
  Dim p2 As Integer = 0
  Dim q2 As Integer = 1
  Dim convergents As String = ""
  Dim c As Fraction
  Dim rebuilt As Integer = 0
  Dim k As Integer = 0
  While q <> 0
    Dim a As Integer = p \ q
    Dim r As Integer = p Mod q
    terms = AddTerm(terms, k, a)
    k = k + 1
    Dim p0 As Integer = a * p1 + p2
    Dim q0 As Integer = a * q1 + q2
    c = New Fraction(p0, q0)
    convergents = convergents & " " & c.Str2()
    If c = FromTerms(terms) Then
      rebuilt = rebuilt + 1
    Else
      Print "  check FAILED: [" & terms & "] is " & FromTerms(terms).Str2() & ", not " & c.Str2()
    End If
    p2 = p1
    q2 = q1
    p1 = p0
    q1 = q0
    p = q
    q = r
  Wend
  Print f.Str2() & " = [" & terms & "]"
  Print "convergents:" & convergents
  If c = f Then Print "  check: " & rebuilt & " of " & k & " convergents are their terms rebuilt; the last is " & f.Str2()
End Sub

Expand(New Fraction(355, 113))
' expect: 355/113 = [3; 7, 16]
' expect: convergents: 3 22/7 355/113
' expect:   check: 3 of 3 convergents are their terms rebuilt; the last is 355/113
Expand(New Fraction(43, 30))
' expect: 43/30 = [1; 2, 3, 4]
' expect: convergents: 1 3/2 10/7 43/30
' expect:   check: 4 of 4 convergents are their terms rebuilt; the last is 43/30
Expand(New Fraction(13, 8))
' expect: 13/8 = [1; 1, 1, 1, 2]
' expect: convergents: 1 2 3/2 5/3 13/8
' expect:   check: 5 of 5 convergents are their terms rebuilt; the last is 13/8

// A Double: whole parts by Floor, the rest inverted. The terms are those
// of the Double's own exact value for as long as its 53 bits carry them;
// six terms of pi are safe.
Dim x As Double = 3.141592653589793
Dim terms As String = ""
Dim p1 As Integer = 1
Dim q1 As Integer = 0
Dim p2 As Integer = 0
Dim q2 As Integer = 1
Dim rebuilt As Integer = 0
For k As Integer = 1 To 6
  Dim a As Integer = CInt(Floor(x))
  terms = AddTerm(terms, k - 1, a)
  Dim p0 As Integer = a * p1 + p2
  Dim q0 As Integer = a * q1 + q2
  Dim c As New Fraction(p0, q0)
  Print c.Str2() & " = " & ConvToDouble(c)
  ' expect: 3 = 3
  ' expect: 22/7 = 3.14285714285714
  ' expect: 333/106 = 3.14150943396226
  ' expect: 355/113 = 3.14159292035398
  ' expect: 103993/33102 = 3.1415926530119
  ' expect: 104348/33215 = 3.14159265392142
  If c = FromTerms(terms) Then
    rebuilt = rebuilt + 1
  Else
    Print "  check FAILED: [" & terms & "] is " & FromTerms(terms).Str2()
  End If
  p2 = p1
  q2 = q1
  p1 = p0
  q1 = q0
  x = 1 / (x - a)
Next
Print "pi = [" & terms & ", ...]"     ' expect: pi = [3; 7, 15, 1, 292, 1, ...]
Print "check: " & rebuilt & " of 6 convergents are their terms rebuilt" ' expect: check: 6 of 6 convergents are their terms rebuilt
