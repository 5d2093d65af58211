' Const NAME As T = expr, and Const NAME = literal; known where a variable
' would be, and never assigned.
Const Size As Integer = 2 * 3
Const Name = "grid"
Const Half = 0.5
Const Low = -7
Const Ready = True
Print Name & " " & Size & " " & Half & " " & Low & " " & Ready   ' expect: grid 6 0.5 -7 True
Const Third As Fraction = New Fraction(1, 3)
Print (Third + Third).Str             ' expect: 2/3
Dim cells(Size - 1) As Integer
Print cells.Ubound                    ' expect: 5

' Var is Dim; Dim or Var without As take the type of their value.
Var count As Integer = 3
Var ratio = count / 2
Dim word = "w" & count
Dim whole = count * 2
Dim f = New Fraction(3, 4)
Print ratio & " " & word & " " & whole & " " & f.Str   ' expect: 1.5 w3 6 3/4
whole = whole \ 4
Print whole                           ' expect: 1
