// The inverse of the 4 x 4 Hilbert matrix, H(i, j) = 1 / (i + j + 1), by
// Gauss-Jordan elimination: exact on Fractions, off in the last digits on
// Doubles. The exact inverse is checked by multiplying it back: H times
// it, and it times H, must each be the identity. (H's pivots are never 0,
// so no rows are exchanged.)
Function Hilbert(n As Integer) As Fraction(,)
  Dim h(n - 1, n - 1) As Fraction
  For i As Integer = 0 To n - 1
    For j As Integer = 0 To n - 1
      h(i, j) = New Fraction(1, i + j + 1)
    Next
  Next
  Return h
End Function

Function Inverse(m(,) As Fraction) As Fraction(,)
  Dim last As Integer = Ubound(m, 1)
  Dim a(last, last) As Fraction
  Dim inv(last, last) As Fraction
  For i As Integer = 0 To last
    For j As Integer = 0 To last
      a(i, j) = m(i, j)
      If i = j Then inv(i, j) = New Fraction(1) Else inv(i, j) = New Fraction(0)
    Next
  Next
  For col As Integer = 0 To last
    Dim pivot As Fraction = a(col, col)
    For j As Integer = 0 To last
      a(col, j) = a(col, j) / pivot
      inv(col, j) = inv(col, j) / pivot
    Next
    For r As Integer = 0 To last
      If r <> col Then
        Dim k As Fraction = a(r, col)
        For j As Integer = 0 To last
          a(r, j) -= k * a(col, j)
          inv(r, j) -= k * inv(col, j)
        Next
      End If
    Next
  Next
  Return inv
End Function

Function Product(a(,) As Fraction, b(,) As Fraction) As Fraction(,)
  Dim last As Integer = Ubound(a, 1)
  Dim p(last, last) As Fraction
  For i As Integer = 0 To last
    For j As Integer = 0 To last
      Dim sum As New Fraction(0)
      For k As Integer = 0 To last
        sum += a(i, k) * b(k, j)
      Next
      p(i, j) = sum
    Next
  Next
  Return p
End Function

// Where p differs from the identity: "" when nowhere, else the first
// element that does, such as "(0, 1) is 1/2". A pair over 0 compares equal
// to every value (0/0 = 1 is True), so its Den is tested first.
Function FromIdentity(p(,) As Fraction) As String
  For i As Integer = 0 To Ubound(p, 1)
    For j As Integer = 0 To Ubound(p, 2)
      Dim want As Integer = 0
      If i = j Then want = 1
      If p(i, j).Den = 0 Or p(i, j) <> want Then Return "(" & i & ", " & j & ") is " & p(i, j).Str2
    Next
  Next
  Return ""
End Function

Sub PrintRows(m(,) As Fraction)
  For i As Integer = 0 To Ubound(m, 1)
    Dim row As String = ""
    For j As Integer = 0 To Ubound(m, 2)
      If j > 0 Then row = row & " "
      row = row & m(i, j).Str
    Next
    Print row
  Next
End Sub

Dim h = Hilbert(4)
Dim inv = Inverse(h)
Print "H(3, 3) = " & h(3, 3).Str      ' expect: H(3, 3) = 1/7
Print "the inverse:"                  ' expect: the inverse:
PrintRows(inv)
' expect: 16 -120 240 -140
' expect: -120 1200 -2700 1680
' expect: 240 -2700 6480 -4200
' expect: -140 1680 -4200 2800
// The check: H times the inverse, and the inverse times H, must each be the
// identity.
Dim hTimesInv As String = FromIdentity(Product(h, inv))
Dim invTimesH As String = FromIdentity(Product(inv, h))
If hTimesInv = "" And invTimesH = "" Then
  Print "check: H x inverse and inverse x H are the identity"
  ' expect: check: H x inverse and inverse x H are the identity
ElseIf hTimesInv <> "" Then
  Print "check FAILED: in H x inverse, " & hTimesInv
Else
  Print "check FAILED: in inverse x H, " & invTimesH
End If

// The same elimination on Doubles.
Function InverseD(m(,) As Double) As Double(,)
  Dim last As Integer = Ubound(m, 1)
  Dim a(last, last) As Double
  Dim inv(last, last) As Double
  For i As Integer = 0 To last
    For j As Integer = 0 To last
      a(i, j) = m(i, j)
      If i = j Then inv(i, j) = 1
    Next
  Next
  For col As Integer = 0 To last
    Dim pivot As Double = a(col, col)
    For j As Integer = 0 To last
      a(col, j) = a(col, j) / pivot
      inv(col, j) = inv(col, j) / pivot
    Next
    For r As Integer = 0 To last
      If r <> col Then
        Dim k As Double = a(r, col)
        For j As Integer = 0 To last
          a(r, j) -= k * a(col, j)
          inv(r, j) -= k * inv(col, j)
        Next
      End If
    Next
  Next
  Return inv
End Function

// The largest distance of H times inv from the identity.
Function ErrorD(h(,) As Double, inv(,) As Double) As Double
  Dim worst As Double = 0
  For i As Integer = 0 To Ubound(h, 1)
    For j As Integer = 0 To Ubound(h, 1)
      Dim sum As Double = 0
      For k As Integer = 0 To Ubound(h, 1)
        sum += h(i, k) * inv(k, j)
      Next
      If i = j Then sum -= 1
      If Abs(sum) > worst Then worst = Abs(sum)
    Next
  Next
  Return worst
End Function

Dim hd(3, 3) As Double
For i As Integer = 0 To 3
  For j As Integer = 0 To 3
    hd(i, j) = 1 / (i + j + 1)
  Next
Next
Dim invd = InverseD(hd)
Print "on Doubles, inv(0, 0) = " & invd(0, 0) & ", inv(3, 3) = " & invd(3, 3)   ' expect: on Doubles, inv(0, 0) = 15.9999999999999, inv(3, 3) = 2799.99999999988
Print "H x inverse - I, at most " & ErrorD(hd, invd)   ' expect: H x inverse - I, at most 2.27373675443232e-13
