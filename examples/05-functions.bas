// The global functions that Quillon adds: ConvToDouble, Abs, Sqr (the
// square, not the square root) and Pow.

// ConvToDouble: the quotient as a Double.
Print ConvToDouble(New Fraction(1, 4)) ' expect: 0.25
Print ConvToDouble(New Fraction(-1, 2)) ' expect: -0.5
Print ConvToDouble(New Fraction(7, 2)) ' expect: 3.5
Print ConvToDouble(New Fraction(6, 3)) ' expect: 2
Print ConvToDouble(New Fraction(1, 3)) ' expect: 0.333333333333333
Print ConvToDouble(New Fraction(2, 3)) ' expect: 0.666666666666667
Print ConvToDouble(New Fraction(1, 10)) ' expect: 0.1
Print ConvToDouble(New Fraction(-2147483647, 1)) ' expect: -2147483647
// With a zero denominator the answer is not a number, never an infinity.
Print ConvToDouble(New Fraction(5, 0)) ' expect: nan
Dim d As Double = ConvToDouble(New Fraction(3, 8))
Print d * 2                           ' expect: 0.75

// Abs: the magnitude; the denominator is kept as it is.
Print Abs(New Fraction(-3, 4)).Str2() ' expect: 3/4
Print Abs(New Fraction(3, 4)).Str2()  ' expect: 3/4
Print Abs(New Fraction(1, -2)).Str2() ' expect: 1/2
Print Abs(New Fraction(-6, 4)).Str2() ' expect: 6/4

// Sqr: the square, not reduced.
Print Sqr(New Fraction(-2, 3)).Str2() ' expect: 4/9
Print Sqr(New Fraction(4, 9)).Str2()  ' expect: 16/81
Print Sqr(New Fraction(6, 4)).Str2()  ' expect: 36/16
Print Sqr(New Fraction(46340, 46339)).Str2() ' expect: 2147395600/2147302921
Print Sqr(New Fraction(46340, 46339)).Str() ' expect: 1 92679/2147302921

// Pow: the same as the operator ^.
Print Pow(New Fraction(2, 3), 3).Str2() ' expect: 8/27
Print (New Fraction(2, 3) ^ 3).Str2() ' expect: 8/27
Print Pow(New Fraction(2, 3), -2).Str2() ' expect: 9/4
Print Pow(New Fraction(0, 5), 3).Str2() ' expect: 0
Print Pow(New Fraction(3, 0), 0).Str2() ' expect: 1
Print Pow(New Fraction(-2), 29).Str2() ' expect: -536870912
Print Pow(New Fraction(1, 3), 19).Str2() ' expect: 1/1162261467
Print Pow(New Fraction(46340), 2).Str2() ' expect: 2147395600
