// The Farey sequence F(n): the fractions from 0 to 1 in lowest terms
// whose denominators are at most n, in increasing order. Each term follows
// from the two before it: with k = (n + b) \ d, after a/b and c/d comes
// (k * c - a) / (k * d - b). Operator_Compare checks the order.

// The check, by another route: count the fractions a/b in lowest terms
// one by one, 0/1 and then every a from 1 to b for each b up to n. Adding
// 0 reduces a pair, so a/b is in lowest terms when its denominator stays.
Function CountReduced(n As Integer) As Integer
  Dim count As Integer = 1
  For b As Integer = 1 To n
    For a As Integer = 1 To b
      If (New Fraction(a, b) + 0).Den = b Then count = count + 1
    Next
  Next
  Return count
End Function

Sub Farey(n As Integer)
  Dim a As Integer = 0
  Dim b As Integer = 1
  Dim c As Integer = 1
  Dim d As Integer = n
  Dim terms As String = New Fraction(0, 1).Str2()
  Dim count As Integer = 1
  Dim ordered As Boolean = True
  Dim neighbours As Boolean = True
  While c <= n
    Dim previous As New Fraction(a, b)
    Dim current As New Fraction(c, d)
    ordered = ordered And previous < current
    // Farey neighbours a/b < c/d have b * c - a * d = 1.
    neighbours = neighbours And b * c - a * d = 1
    terms = terms & " " & current.Str2()
    count = count + 1
    Dim k As Integer = (n + b) \ d
    Dim e As Integer = k * c - a
    Dim f As Integer = k * d - b
    a = c
    b = d
    c = e
    d = f
  Wend
  Print "F(" & n & "): " & terms
  Print "  " & count & " terms, each less than the next: " & ordered
  If neighbours And count = CountReduced(n) Then
    Print "  check: b * c - a * d = 1 for each neighbour pair; a count one by one also finds " & count
  Else
    Print "  check FAILED: neighbours " & neighbours & ", counted " & CountReduced(n)
  End If
End Sub

Farey(1)
' expect: F(1): 0 1
' expect:   2 terms, each less than the next: True
' expect:   check: b * c - a * d = 1 for each neighbour pair; a count one by one also finds 2
Farey(5)
' expect: F(5): 0 1/5 1/4 1/3 2/5 1/2 3/5 2/3 3/4 4/5 1
' expect:   11 terms, each less than the next: True
' expect:   check: b * c - a * d = 1 for each neighbour pair; a count one by one also finds 11
Farey(8)
' expect: F(8): 0 1/8 1/7 1/6 1/5 1/4 2/7 1/3 3/8 2/5 3/7 1/2 4/7 3/5 5/8 2/3 5/7 3/4 4/5 5/6 6/7 7/8 1
' expect:   23 terms, each less than the next: True
' expect:   check: b * c - a * d = 1 for each neighbour pair; a count one by one also finds 23
