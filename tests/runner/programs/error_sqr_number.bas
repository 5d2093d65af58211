' Sqr squares a Fraction; a number's square root is Sqrt.
Print Sqr(2)                          ' expect error: no declaration of 'Sqr' takes (Integer); there is 'Sqr(x As Fraction) As Fraction' ('Sqr' is the square of a Fraction; a square root is 'Sqrt(x)' or 'x ^ 0.5')
