// Comparisons of Fraction values, with a Fraction or an Integer on either
// side. They compare values, not the stored pairs: 1/2 equals 2/4.

Dim half As New Fraction(1, 2)
Dim third As New Fraction(1, 3)
Dim twoQuarters As New Fraction(2, 4)

// Fraction and Fraction.
Print half = twoQuarters
Print half <> twoQuarters
Print half = third
Print half <> third
Print third < half
Print third > half
Print third <= half
Print third >= half
Print half > third
Print half >= twoQuarters
Print half <= twoQuarters

// Fraction and Integer, the Integer on the right.
Print half < 1
Print half > 0
Print half >= 1
Print New Fraction(4, 2) = 2
Print New Fraction(4, 2) <> 2

// The Integer on the left.
Print 1 > half
Print 0 < half
Print 1 <= half
Print 0 = half
Print 2 = New Fraction(4, 2)
Print 2 >= New Fraction(5, 2)

// Zeros kept over different denominators are equal; signs count.
Print New Fraction(0, 6) = New Fraction()
Print New Fraction(-1, 2) < New Fraction(1, -3)
Print New Fraction(-1, 2) < 0
Print -1 < New Fraction(-1, 2)

// Exact even where the difference itself would not fit in 32 bits.
Print New Fraction(2147483647, 2) > New Fraction(-2147483647, 3)
Print New Fraction(2147483646, 2147483647) < New Fraction(2147483645, 2147483646)
