' Operators on objects go to the registered rows: the left operand's
' Operator_X, else the right operand's Operator_XRight, in operand order.
Dim half As New Fraction(1, 2)
Dim third As Fraction = New Fraction(1, 3)
Print (half + third).Str2             ' expect: 5/6
Print (half - third).Str2             ' expect: 1/6
Print (half * third).Str2             ' expect: 1/6
Print (half / third).Str              ' expect: 1 1/2
Print (half + 3).Str2                 ' expect: 7/2
Print (3 + half).Str2                 ' expect: 7/2
Print (half - 3).Str2                 ' expect: -5/2
Print (3 - half).Str2                 ' expect: 5/2
Print (half * 4).Str2                 ' expect: 2
Print (4 * half).Str2                 ' expect: 2
Print (half / 3).Str2                 ' expect: 1/6
Print (3 / half).Str2                 ' expect: 6
Print (half ^ 3).Str2                 ' expect: 1/8
Print (half ^ -2).Str2                ' expect: 4
Print (-half).Str2                    ' expect: -1/2
Print (-(half - third)).Str2          ' expect: -1/6
Print ((half + third) * 6).Str2       ' expect: 5
Print half.Str2                       ' expect: 1/2
Print third.Str2                      ' expect: 1/3
Print (2 * half + third * 3).Str2     ' expect: 2
Print (half + third + half).Str       ' expect: 1 1/3
