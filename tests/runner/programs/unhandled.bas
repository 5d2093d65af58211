' What was printed stays; the run stops at the statement that raised.
Print "before"                        ' expect: before
Dim f As New Fraction(1, 2)
Print (f / 0).Str                     ' expect raise: FractionDivideByZeroException
Print "after"
