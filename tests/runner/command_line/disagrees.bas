' A program whose run disagrees with what it expects: a line printed
' otherwise, a line missing, and an exception raised that it does not
' expect.
Print "one"          ' expect: one
Print 1 + 1          ' expect: three
Print "three"        ' expect: three
                     ' expect: four
Dim half As New Fraction(1, 2)
Print (half / 0).Str
