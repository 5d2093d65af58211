' Integer arithmetic wraps modulo 2^32; / and ^ give Doubles; Doubles print
' in the shortest form that reads back exactly.
Print 2147483647 + 1
Print -2147483648 - 1
Print 65536 * 65536
Print 65537 * 65537
Print -(-2147483648)
Dim big As Integer = 2147483647
big = big + big
Print big
Print 7 / 2
Print 6 / 3
Print 1 / 3
Print 2 ^ 10
Print 2 ^ -1
Print -2 ^ 2
Print 2 ^ 3 ^ 2
Print 10 ^ 23
Print 1.1 ^ 10
Print 2 ^ 0.5
Print 1 + 2 * 3 - 4 / 8
Print 0.1 + 0.2
Print 1e100
Print 2e3
Print 1.5e-7
Print 5 * 0.5
Print 1 / 0
Print -1 / 0
Print 0 / 0 = 0 / 0
Dim x As Double = 3
Print x
x = x / 4
Print x
Dim t As Boolean
Print t
Dim s As String
Print Len(s)
Print ConvToDouble(New Fraction(1, 4))
Print ConvToDouble(New Fraction(-1, 3))
