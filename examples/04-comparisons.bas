// Comparisons of Fraction values, with a Fraction or an Integer on either
// side. They compare values, not the stored pairs: 1/2 equals 2/4.

Dim half As New Fraction(1, 2)
Dim third As New Fraction(1, 3)
Dim twoQuarters As New Fraction(2, 4)

// Fraction and Fraction.
Print half = twoQuarters              ' expect: True
Print half <> twoQuarters             ' expect: False
Print half = third                    ' expect: False
Print half <> third                   ' expect: True
Print third < half                    ' expect: True
Print third > half                    ' expect: False
Print third <= half                   ' expect: True
Print third >= half                   ' expect: False
Print half > third                    ' expect: True
Print half >= twoQuarters             ' expect: True
Print half <= twoQuarters             ' expect: True

// Fraction and Integer, the Integer on the right.
Print half < 1                        ' expect: True
Print half > 0                        ' expect: True
Print half >= 1                       ' expect: False
Print New Fraction(4, 2) = 2          ' expect: True
Print New Fraction(4, 2) <> 2         ' expect: False

// The Integer on the left.
Print 1 > half                        ' expect: True
Print 0 < half                        ' expect: True
Print 1 <= half                       ' expect: False
Print 0 = half                        ' expect: False
Print 2 = New Fraction(4, 2)          ' expect: True
Print 2 >= New Fraction(5, 2)         ' expect: False

// Zeros kept over different denominators are equal; signs count.
Print New Fraction(0, 6) = New Fraction() ' expect: True
Print New Fraction(-1, 2) < New Fraction(1, -3) ' expect: True
Print New Fraction(-1, 2) < 0         ' expect: True
Print -1 < New Fraction(-1, 2)        ' expect: True

// Exact even where the difference itself would not fit in 32 bits.
Print New Fraction(2147483647, 2) > New Fraction(-2147483647, 3) ' expect: True
Print New Fraction(2147483646, 2147483647) < New Fraction(2147483645, 2147483646) ' expect: False
