// The global functions that Quillon adds: ConvToDouble, Abs, Sqr (the
// square, not the square root) and Pow.

// ConvToDouble: the quotient as a Double.
Print ConvToDouble(New Fraction(1, 4))
Print ConvToDouble(New Fraction(-1, 2))
Print ConvToDouble(New Fraction(7, 2))
Print ConvToDouble(New Fraction(6, 3))
Print ConvToDouble(New Fraction(1, 3))
Print ConvToDouble(New Fraction(2, 3))
Print ConvToDouble(New Fraction(1, 10))
Print ConvToDouble(New Fraction(-2147483647, 1))
// With a zero denominator the answer is not a number, never an infinity.
Print ConvToDouble(New Fraction(5, 0))
Dim d As Double = ConvToDouble(New Fraction(3, 8))
Print d * 2

// Abs: the magnitude; the denominator is kept as it is.
Print Abs(New Fraction(-3, 4)).Str2()
Print Abs(New Fraction(3, 4)).Str2()
Print Abs(New Fraction(1, -2)).Str2()
Print Abs(New Fraction(-6, 4)).Str2()

// Sqr: the square, not reduced.
Print Sqr(New Fraction(-2, 3)).Str2()
Print Sqr(New Fraction(4, 9)).Str2()
Print Sqr(New Fraction(6, 4)).Str2()
Print Sqr(New Fraction(46340, 46339)).Str2()
Print Sqr(New Fraction(46340, 46339)).Str()

// Pow: the same as the operator ^.
Print Pow(New Fraction(2, 3), 3).Str2()
Print (New Fraction(2, 3) ^ 3).Str2()
Print Pow(New Fraction(2, 3), -2).Str2()
Print Pow(New Fraction(0, 5), 3).Str2()
Print Pow(New Fraction(3, 0), 0).Str2()
Print Pow(New Fraction(-2), 29).Str2()
Print Pow(New Fraction(1, 3), 19).Str2()
Print Pow(New Fraction(46340), 2).Str2()
