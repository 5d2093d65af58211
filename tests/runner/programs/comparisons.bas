// Comparisons: numbers, bytewise strings, Booleans, objects through
// Operator_Compare (reversed with an Integer on the left) and references.
Dim half As New Fraction(1, 2)
Dim two As New Fraction(2, 1)
Print half < two
Print half > two
Print half = New Fraction(2, 4)
Print half <> New Fraction(2, 4)
Print half <= half
Print half >= two
Print two = 2
Print two < 3
Print 1 < half
Print 1 > half
Print 1 <= half
Print 1 >= half
Print 2 = two
Print 2 <> two
Print 3 > two
Print 0 < half
Print 1 < 2
Print 2.5 > 2
Print 3 = 3.0
Print "abc" < "abd"
Print "abc" < "ab"
Print "Z" < "a"
Print "é" > "z"
Print "" = ""
Print True = True
Print True <> False
Dim d As New MD5Digest
Dim e As MD5Digest = d
Print d = e
Print d = New MD5Digest
Print d <> New MD5Digest
Print d = Nil
Dim none As Fraction
Print none = Nil
Print Nil = none
Print half <> Nil
