' Arrays of every type: Dim a(n) holds elements 0 to n, each its type's
' default until set.
Dim a(3) As Integer
Print a.Ubound & " " & a(0) & " " & a(3)   ' expect: 3 0 0
For i As Integer = 0 To a.Ubound
  a(i) = i * i
Next
Print a(1) + a(2) + a(3)              ' expect: 14

' Dim a(-1) and Dim a() are empty; Append, Insert and Remove change the
' length.
Dim e(-1) As String
Dim none() As Double
Print e.Ubound & " " & Ubound(none)   ' expect: -1 -1
e.Append("b")
e.Insert(0, "a")
e.Insert(2, "d")
e.Insert(2, "c")
e.Remove(0)
For Each s As String In e
  Print s
  ' expect: b
  ' expect: c
  ' expect: d
Next
none.Append(1)                        ' an Integer widened to Double
Print none(0) / 4                     ' expect: 0.25

' Redim keeps the elements up to the new bound; new ones are defaults.
Redim a(5)
Print a(3) & " " & a(5) & " " & a.Ubound   ' expect: 9 0 5
Redim a(1)
Print a(1) & " " & Ubound(a)          ' expect: 1 1
Redim a(-1)
Print a.Ubound                        ' expect: -1

' Two dimensions: Ubound(m, 2) is the last index of the second.
Dim m(2, 3) As Double
m(2, 3) = 1.5
m(0, 1) = m(2, 3) * 2
Print Ubound(m, 1) & " " & Ubound(m, 2) & " " & m.Ubound   ' expect: 2 3 2
Print m(0, 1) & " " & m(1, 1)         ' expect: 3 0
Redim m(3, 1)
Print m(0, 1) & " " & m(3, 1) & " " & Ubound(m, 2)   ' expect: 3 0 1

' Objects: Nil until set; Booleans False.
Dim f(2) As Fraction
Print f(0) = Nil                      ' expect: True
f(0) = New Fraction(1, 2)
f(1) = f(0) + New Fraction(1, 3)
Print f(1).Str                        ' expect: 5/6
Dim d(0) As MD5Digest
d(0) = New MD5Digest
d(0).Process("abc")
Print EncodeHex(d(0).Value)           ' expect: 900150983cd24fb0d6963f7d28e17f72
Dim flags(1) As Boolean
Print flags(1)                        ' expect: False

' An array is passed to a procedure as the same array; a Function may
' return one.
Sub Twice(v() As Integer)
  For i As Integer = 0 To v.Ubound
    v(i) = v(i) * 2
  Next
  v.Append(-1)
End Sub
Function Squares(n As Integer) As Integer()
  Dim r(n) As Integer
  For i As Integer = 0 To n
    r(i) = i * i
  Next
  Return r
End Function
Function Total(grid(,) As Integer) As Integer
  Dim sum As Integer
  For i As Integer = 0 To Ubound(grid, 1)
    For j As Integer = 0 To Ubound(grid, 2)
      sum = sum + grid(i, j)
    Next
  Next
  Return sum
End Function
Dim q() As Integer
q = Squares(3)
Twice(q)
Print q(3) & " " & q(4) & " " & q.Ubound   ' expect: 18 -1 4
Dim g(1, 1) As Integer
g(0, 0) = 1
g(1, 1) = 41
Print Total(g)                        ' expect: 42
Dim cubes() As Integer = Squares(2)   ' a Dim holding the array returned
Var more() As Integer = cubes
more.Append(8)
Print cubes(2) & " " & cubes.Ubound   ' expect: 4 3
Dim copy = q                          ' the same array, not a copy
copy(0) = 7
Print q(0)                            ' expect: 7

' For Each over a changing array sees each element once it is there.
Dim grow(0) As Integer
For Each x As Integer In grow
  If x < 3 Then grow.Append(x + 1)
  Print x
  ' expect: 0
  ' expect: 1
  ' expect: 2
  ' expect: 3
Next

' An index outside the bounds raises OutOfBoundsException, caught like
' any other.
Try
  Print a(0)
Catch problem As OutOfBoundsException
  Print "empty"                       ' expect: empty
End Try
Try
  m(0, 2) = 1
Catch problem As OutOfBoundsException
  Print "column 2 of 0 to 1"          ' expect: column 2 of 0 to 1
End Try
Try
  e.Remove(3)
Catch problem
  Print "Remove(3) of 0 to 2"         ' expect: Remove(3) of 0 to 2
End Try
Try
  Print Ubound(m, 3)
Catch problem As InvalidArgumentException
  Print "no dimension 3"              ' expect: no dimension 3
End Try
Try
  Redim e(-2)
Catch problem As InvalidArgumentException
  Print "Redim below -1"              ' expect: Redim below -1
End Try
Print e(3)                            ' expect raise: OutOfBoundsException
