' Each element type keeps its elements in storage of its own (Integer,
' Double, Boolean, String, object): defaults, stores, Append, Insert,
' Remove, a two-dimensional Redim and For Each behave alike on all of
' them, and an Integer stored into a Double array is widened.

' Defaults of each type.
Dim n(1) As Integer
Dim d(1) As Double
Dim b(1) As Boolean
Dim s(1) As String
Dim f(1) As Fraction
Print n(1) & " " & d(1) & " " & b(1) & " [" & s(1) & "]"   ' expect: 0 0 False []
Print f(1) Is Nil                     ' expect: True

' An Integer widened where a Double element is stored.
d(0) = 7
d(1) = d(0) / 2
Print d(0) & " " & d(1)               ' expect: 7 3.5
d.Append(1)
d.Insert(0, 2)
Print d(0) + d(3)                     ' expect: 3

' Append, Insert and Remove keep the order, whatever the storage.
b(0) = True
b.Append(True)
b.Insert(1, False)
b.Remove(0)
Print b(0) & " " & b(1) & " " & b(2) & " " & b.Ubound   ' expect: False False True 2
s(0) = "x"
s(1) = "y"
s.Insert(1, "m")
s.Append("z")
s.Remove(0)
Print s(0) & s(1) & s(2) & " " & s.Ubound   ' expect: myz 2

' An object element holds its object after every variable has let go.
Dim half As New Fraction(1, 2)
f(0) = half
half = New Fraction(1, 3)
f.Insert(0, half)
f.Remove(2)
Print f(0).Str2() & " " & f(1).Str2() & " " & f.Ubound   ' expect: 1/3 1/2 1
f.Append(f(0) + f(1))
Print f(2).Str2()                     ' expect: 5/6

' A two-dimensional Redim keeps the elements within both bounds, for
' each storage: (i, j) holds i * 10 + j before, and after it where it
' lies within the old 2 x 3 shape.
Dim md(1, 2) As Double
Dim mb(1, 2) As Boolean
Dim ms(1, 2) As String
Dim mf(1, 2) As Fraction
For i As Integer = 0 To 1
  For j As Integer = 0 To 2
    md(i, j) = i * 10 + j + 0.5
    mb(i, j) = (i + j) Mod 2 = 1
    ms(i, j) = Str(i * 10 + j)
    mf(i, j) = New Fraction(i * 10 + j, 1)
  Next
Next
Redim md(2, 1)
Redim mb(2, 1)
Redim ms(2, 1)
Redim mf(2, 1)
For i As Integer = 0 To 2
  Dim row As String = ""
  For j As Integer = 0 To 1
    Dim object As String = "Nil"
    If Not (mf(i, j) Is Nil) Then object = mf(i, j).Str2()
    If j > 0 Then row = row & " "
    row = row & md(i, j) & "/" & mb(i, j) & "/[" & ms(i, j) & "]/" & object
  Next
  Print row
  ' expect: 0.5/False/[0]/0 1.5/True/[1]/1
  ' expect: 10.5/True/[10]/10 11.5/False/[11]/11
  ' expect: 0/False/[]/Nil 0/False/[]/Nil
Next

' For Each reads each storage as its values.
Dim total As Double
For Each x As Double In d
  total = total + x
Next
Print total                           ' expect: 13.5
Dim trues As Integer
For Each t As Boolean In b
  If t Then trues = trues + 1
Next
Print trues                           ' expect: 1
Dim joined As String
For Each t As String In s
  joined = joined & t
Next
Print joined                          ' expect: myz
