// The operators of Fraction, with a Fraction or an Integer on either side.
// Every operator makes a new Fraction; the operands stay as they were.
// Sums and differences come out in lowest terms (but for a zero, which
// keeps the common denominator); products, quotients and powers of
// reduced operands are reduced.

Dim a As New Fraction(1, 2)
Dim b As New Fraction(1, 3)

// Fraction and Fraction.
Print (a + b).Str2()
Print (a - b).Str2()
Print (b - a).Str2()
Print (a * b).Str2()
Print (a / b).Str2()
Print a.Str2()
Print b.Str2()

// Lowest terms, and the zero that keeps its denominator.
Print (New Fraction(1, 6) + New Fraction(1, 10)).Str2()
Print (New Fraction(1, 4) + New Fraction(1, 4)).Str2()
Dim nought As Fraction
nought = New Fraction(1, 2) + New Fraction(-1, 2)
Print nought.Str2()
Print nought.Den
nought = New Fraction(1, 6) - New Fraction(1, 6)
Print nought.Den
nought = New Fraction() * New Fraction(3, 4)
Print nought.Den
// Adding zero reduces a pair that was stored unreduced.
Print (New Fraction(6, 4) + 0).Str2()

// Products and quotients reduce across.
Print (New Fraction(2, 3) * New Fraction(9, 4)).Str2()
Print (New Fraction(2, 3) / New Fraction(4, 9)).Str2()
Print (New Fraction(2, 3) / New Fraction(-4, 9)).Str2()

// Fraction and Integer, the Integer on the right, then on the left.
Dim f As New Fraction(3, 4)
Print (f + 1).Str()
Print (1 + f).Str()
Print (f - 1).Str()
Print (3 - f).Str()
Print (f * 2).Str()
Print (2 * f).Str()
Print (f / 2).Str()
Print (2 / f).Str()
Print (3 - a).Str2()
Print (3 / a).Str2()
Print (3 + a).Str2()
Print (a + 3).Str2()

// Integer powers: positive, negative (the reciprocal), zero.
Print (f ^ 3).Str2()
Print (f ^ (-2)).Str2()
Print (f ^ 0).Str2()
Print (New Fraction(-2, 3) ^ (-3)).Str2()
Print (New Fraction(-1, 2) ^ (-1)).Str2()
Print (New Fraction(2) ^ 30).Str2()
Print (New Fraction(2) ^ (-30)).Str2()
// Zero to a positive power is 0/1; anything to the power 0 is 1, even 3/0.
Print (New Fraction(0, 5) ^ 3).Den
Print (New Fraction(3, 0) ^ 0).Str2()

// Negation, which does not reduce either.
Print (-f).Str2()
Print (-New Fraction(2, 4)).Str2()
Print (-(-f)).Str2()

// Results combine like any other Fraction.
Print ((a + b) * 6).Str2()
Print ((f - a) / (f + a)).Str2()
