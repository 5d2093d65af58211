// Comparisons: numbers, bytewise strings, Booleans, objects through
// Operator_Compare (reversed with an Integer on the left) and references.
Dim half As New Fraction(1, 2)
Dim two As New Fraction(2, 1)
Print half < two                      ' expect: True
Print half > two                      ' expect: False
Print half = New Fraction(2, 4)       ' expect: True
Print half <> New Fraction(2, 4)      ' expect: False
Print half <= half                    ' expect: True
Print half >= two                     ' expect: False
Print two = 2                         ' expect: True
Print two < 3                         ' expect: True
Print 1 < half                        ' expect: False
Print 1 > half                        ' expect: True
Print 1 <= half                       ' expect: False
Print 1 >= half                       ' expect: True
Print 2 = two                         ' expect: True
Print 2 <> two                        ' expect: False
Print 3 > two                         ' expect: True
Print 0 < half                        ' expect: True
Print 1 < 2                           ' expect: True
Print 2.5 > 2                         ' expect: True
Print 3 = 3.0                         ' expect: True
Print "abc" < "abd"                   ' expect: True
Print "abc" < "ab"                    ' expect: False
Print "Z" < "a"                       ' expect: False
Print "é" > "z"                       ' expect: True
Print "" = ""                         ' expect: True
Print True = True                     ' expect: True
Print True <> False                   ' expect: True
Dim d As New MD5Digest
Dim e As MD5Digest = d
Print d = e                           ' expect: True
Print d = New MD5Digest               ' expect: False
Print d <> New MD5Digest              ' expect: True
Print d = Nil                         ' expect: False
Dim none As Fraction
Print none = Nil                      ' expect: True
Print Nil = none                      ' expect: True
Print half <> Nil                     ' expect: True
