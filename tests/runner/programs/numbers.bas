' Integer arithmetic wraps modulo 2^32; / and ^ give Doubles; Doubles print
' in the shortest form that reads back exactly.
Print 2147483647 + 1                  ' expect: -2147483648
Print -2147483648 - 1                 ' expect: 2147483647
Print 65536 * 65536                   ' expect: 0
Print 65537 * 65537                   ' expect: 131073
Print -(-2147483648)                  ' expect: -2147483648
Dim big As Integer = 2147483647
big = big + big
Print big                             ' expect: -2
Print 7 / 2                           ' expect: 3.5
Print 6 / 3                           ' expect: 2
Print 1 / 3                           ' expect: 0.333333333333333
Print 2 ^ 10                          ' expect: 1024
Print 2 ^ -1                          ' expect: 0.5
Print -2 ^ 2                          ' expect: -4
Print 2 ^ 3 ^ 2                       ' expect: 64
Print 10 ^ 23                         ' expect: 1e+23
Print 1.1 ^ 10                        ' expect: 2.5937424601
Print 2 ^ 0.5                         ' expect: 1.4142135623731
Print 1 + 2 * 3 - 4 / 8               ' expect: 6.5
Print 0.1 + 0.2                       ' expect: 0.3
Print 1e100                           ' expect: 1e+100
Print 2e3                             ' expect: 2000
Print 1.5e-7                          ' expect: 1.5e-07
Print 5 * 0.5                         ' expect: 2.5
Print 1 / 0                           ' expect: inf
Print -1 / 0                          ' expect: -inf
Print 0 / 0 = 0 / 0                   ' expect: False
Dim x As Double = 3
Print x                               ' expect: 3
x = x / 4
Print x                               ' expect: 0.75
Dim t As Boolean
Print t                               ' expect: False
Dim s As String
Print Len(s)                          ' expect: 0
Print ConvToDouble(New Fraction(1, 4)) ' expect: 0.25
Print ConvToDouble(New Fraction(-1, 3)) ' expect: -0.333333333333333
