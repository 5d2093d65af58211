' Redim keeps each element that lies within both the old and the new
' bounds at its own indices, and gives every other one its type's
' default. The model: before the Redim, element (i, j) holds
' 100 * i + j + 1 (element i of a one-dimensional array the text of
' i + 1), so after it each element must hold that where its indices are
' within the old bounds, and the default elsewhere. Every pair of shapes
' with last indices from -1 to 2 is tried: a Redim that dropped the last
' old row or column, or read the old elements with the new row length,
' would show as elements that differ.
Function Differ2(r1 As Integer, c1 As Integer, r2 As Integer, c2 As Integer) As Integer
  Dim m(r1, c1) As Integer
  For i As Integer = 0 To r1
    For j As Integer = 0 To c1
      m(i, j) = 100 * i + j + 1
    Next
  Next
  Redim m(r2, c2)
  Dim wrong As Integer
  If Ubound(m, 1) <> r2 Or Ubound(m, 2) <> c2 Then wrong = 1
  For i As Integer = 0 To r2
    For j As Integer = 0 To c2
      Dim want As Integer
      If i <= r1 And j <= c1 Then want = 100 * i + j + 1
      If m(i, j) <> want Then wrong += 1
    Next
  Next
  Return wrong
End Function

Function Differ1(n1 As Integer, n2 As Integer) As Integer
  Dim v(n1) As String
  For i As Integer = 0 To n1
    v(i) = Str(i + 1)
  Next
  Redim v(n2)
  Dim wrong As Integer
  If Ubound(v) <> n2 Then wrong = 1
  For i As Integer = 0 To n2
    Dim want As String
    If i <= n1 Then want = Str(i + 1)
    If v(i) <> want Then wrong += 1
  Next
  Return wrong
End Function

Dim redims As Integer
Dim wrong As Integer
For r1 As Integer = -1 To 2
  For c1 As Integer = -1 To 2
    For r2 As Integer = -1 To 2
      For c2 As Integer = -1 To 2
        wrong += Differ2(r1, c1, r2, c2)
        redims += 1
      Next
    Next
  Next
Next
Print redims & " Redims of m(r, c), " & wrong & " elements wrong"   ' expect: 256 Redims of m(r, c), 0 elements wrong

redims = 0
For n1 As Integer = -1 To 2
  For n2 As Integer = -1 To 2
    wrong += Differ1(n1, n2)
    redims += 1
  Next
Next
Print redims & " Redims of v(n), " & wrong & " elements wrong"   ' expect: 16 Redims of v(n), 0 elements wrong
