Dim f As Fraction = Fraction(1, 2)    ' expect error: 'Fraction' is a class; make one with 'New Fraction(1, 2)'
