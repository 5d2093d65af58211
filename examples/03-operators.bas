// The operators of Fraction, with a Fraction or an Integer on either side.
// Every operator makes a new Fraction; the operands stay as they were.
// Sums and differences come out in lowest terms (but for a zero, which
// keeps the common denominator); products, quotients and powers of
// reduced operands are reduced.

Dim a As New Fraction(1, 2)
Dim b As New Fraction(1, 3)

// Fraction and Fraction.
Print (a + b).Str2()                  ' expect: 5/6
Print (a - b).Str2()                  ' expect: 1/6
Print (b - a).Str2()                  ' expect: -1/6
Print (a * b).Str2()                  ' expect: 1/6
Print (a / b).Str2()                  ' expect: 3/2
Print a.Str2()                        ' expect: 1/2
Print b.Str2()                        ' expect: 1/3

// Lowest terms, and the zero that keeps its denominator.
Print (New Fraction(1, 6) + New Fraction(1, 10)).Str2() ' expect: 4/15
Print (New Fraction(1, 4) + New Fraction(1, 4)).Str2() ' expect: 1/2
Dim nought As Fraction
nought = New Fraction(1, 2) + New Fraction(-1, 2)
Print nought.Str2()                   ' expect: 0
Print nought.Den                      ' expect: 2
nought = New Fraction(1, 6) - New Fraction(1, 6)
Print nought.Den                      ' expect: 6
nought = New Fraction() * New Fraction(3, 4)
Print nought.Den                      ' expect: 4
// Adding zero reduces a pair that was stored unreduced.
Print (New Fraction(6, 4) + 0).Str2() ' expect: 3/2

// Products and quotients reduce across.
Print (New Fraction(2, 3) * New Fraction(9, 4)).Str2() ' expect: 3/2
Print (New Fraction(2, 3) / New Fraction(4, 9)).Str2() ' expect: 3/2
Print (New Fraction(2, 3) / New Fraction(-4, 9)).Str2() ' expect: -3/2

// Fraction and Integer, the Integer on the right, then on the left.
Dim f As New Fraction(3, 4)
Print (f + 1).Str()                   ' expect: 1 3/4
Print (1 + f).Str()                   ' expect: 1 3/4
Print (f - 1).Str()                   ' expect: -1/4
Print (3 - f).Str()                   ' expect: 2 1/4
Print (f * 2).Str()                   ' expect: 1 1/2
Print (2 * f).Str()                   ' expect: 1 1/2
Print (f / 2).Str()                   ' expect: 3/8
Print (2 / f).Str()                   ' expect: 2 2/3
Print (3 - a).Str2()                  ' expect: 5/2
Print (3 / a).Str2()                  ' expect: 6
Print (3 + a).Str2()                  ' expect: 7/2
Print (a + 3).Str2()                  ' expect: 7/2

// Integer powers: positive, negative (the reciprocal), zero.
Print (f ^ 3).Str2()                  ' expect: 27/64
Print (f ^ (-2)).Str2()               ' expect: 16/9
Print (f ^ 0).Str2()                  ' expect: 1
Print (New Fraction(-2, 3) ^ (-3)).Str2() ' expect: -27/8
Print (New Fraction(-1, 2) ^ (-1)).Str2() ' expect: -2
Print (New Fraction(2) ^ 30).Str2()   ' expect: 1073741824
Print (New Fraction(2) ^ (-30)).Str2() ' expect: 1/1073741824
// Zero to a positive power is 0/1; anything to the power 0 is 1, even 3/0.
Print (New Fraction(0, 5) ^ 3).Den    ' expect: 1
Print (New Fraction(3, 0) ^ 0).Str2() ' expect: 1

// Negation, which does not reduce either.
Print (-f).Str2()                     ' expect: -3/4
Print (-New Fraction(2, 4)).Str2()    ' expect: -2/4
Print (-(-f)).Str2()                  ' expect: 3/4

// Results combine like any other Fraction.
Print ((a + b) * 6).Str2()            ' expect: 5
Print ((f - a) / (f + a)).Str2()      ' expect: 1/5
