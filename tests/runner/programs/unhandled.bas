' What was printed stays; the run stops at the statement that raised.
Print "before"
Dim f As New Fraction(1, 2)
Print (f / 0).Str
Print "after"
