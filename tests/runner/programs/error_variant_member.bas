Dim v As Variant = New Fraction(1, 2)
Print v.Str                           ' expect error: a Variant has no members; store its value in a variable of its type first (Dim f As Fraction = v)
