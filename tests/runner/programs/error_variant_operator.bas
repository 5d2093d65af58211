Dim v As Variant = 1
Dim f As New Fraction(1, 2)
Print (f + v).Str                     ' expect error: no operator '+' for a Fraction and a Variant; store the Variant's value in a variable of its type first
