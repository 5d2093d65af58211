' Operators on objects go to the registered rows: the left operand's
' Operator_X, else the right operand's Operator_XRight, in operand order.
Dim half As New Fraction(1, 2)
Dim third As Fraction = New Fraction(1, 3)
Print (half + third).Str2
Print (half - third).Str2
Print (half * third).Str2
Print (half / third).Str
Print (half + 3).Str2
Print (3 + half).Str2
Print (half - 3).Str2
Print (3 - half).Str2
Print (half * 4).Str2
Print (4 * half).Str2
Print (half / 3).Str2
Print (3 / half).Str2
Print (half ^ 3).Str2
Print (half ^ -2).Str2
Print (-half).Str2
Print (-(half - third)).Str2
Print ((half + third) * 6).Str2
Print half.Str2
Print third.Str2
Print (2 * half + third * 3).Str2
Print (half + third + half).Str
