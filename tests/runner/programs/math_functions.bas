' Square roots, powers, logarithms and the circular functions on Doubles.
' Each expectation was worked out with Python's math module (math.sqrt,
' math.sin, math.atan2, ..., the ** operator) and written as the runner
' prints a Double: 15 significant digits, no exponent from 1e-5 to below
' 1e15 (the digits taken from Python's "%.14e" of the value).
Print Sqrt(2)                         ' expect: 1.4142135623731
Print Sqrt(2.25)                      ' expect: 1.5
Print Sqrt(1e-10)                     ' expect: 0.00001
Print Sqrt(49)                        ' expect: 7
Print Sin(1)                          ' expect: 0.841470984807897
Print Cos(1)                          ' expect: 0.54030230586814
Print Tan(1)                          ' expect: 1.5574077246549
Print Tan(0.3)                        ' expect: 0.309336249609623
Print Sin(1e-6)                       ' expect: 9.99999999999833e-07
Print Cos(3.14159)                    ' expect: -0.999999999996479
Print Atan(1) * 4                     ' expect: 3.14159265358979
Print Atan(Tan(0.3))                  ' expect: 0.3
Print Atan2(1, -1)                    ' expect: 2.35619449019234
Print Atan2(-1, -1)                   ' expect: -2.35619449019234
Print Sin(0.5) ^ 2 + Cos(0.5) ^ 2     ' expect: 1
Print Log(10)                         ' expect: 2.30258509299405
Print Log(1e-300)                     ' expect: -690.775527898214
Print Exp(1)                          ' expect: 2.71828182845905
Print Exp(-20)                        ' expect: 2.06115362243856e-09
Print Log(Exp(2))                     ' expect: 2

' Large arguments are reduced by pi / 2 exactly enough (the expectations
' from Python's decimal module, pi to 800 digits): the same digits under
' Wine, whose C runtime's Sin and Cos of these differ.
Print Sin(1e22)                       ' expect: -0.852200849767189
Print Cos(1e22)                       ' expect: 0.523214785395139
Print Tan(-1e300)                     ' expect: -1.42144882387472
Print Cos(917573.9116717917)          ' expect: -0.887253315448708

' Pow of numbers is the Double power, as ^ gives it.
Print Pow(2, 0.5)                     ' expect: 1.4142135623731
Print Pow(10, -3)                     ' expect: 0.001
Print Pow(1.5, 3)                     ' expect: 3.375
Print Pow(2, 100)                     ' expect: 1.26765060022823e+30
Print Pow(2, 100) = 2 ^ 100           ' expect: True

' Outside their domains they give what IEEE arithmetic gives (by hand:
' no real square root or logarithm of a negative, log 0 is minus infinity,
' e^710 is beyond the largest Double).
Print Sqrt(-1)                        ' expect: nan
Print Log(-1)                         ' expect: nan
Print Log(0)                          ' expect: -inf
Print Exp(710)                        ' expect: inf
Print Exp(-1000)                      ' expect: 0

' Sign is an Integer; Max and Min keep their arguments' type, a mix of an
' Integer and a Double giving a Double (by hand).
Dim s As Integer = Sign(-2.5)
Print s & " " & Sign(0) & " " & Sign(7) & " " & Sign(1e-300)   ' expect: -1 0 1 1
Dim m As Integer = Max(3, -4) + Min(3, -4)
Print m                               ' expect: -1
Print Max(3, 4.5) & " " & Min(3, 4.5) & " " & Max(-0.5, -0.25)   ' expect: 4.5 3 -0.25
Print Max(-2147483648, 2147483647)    ' expect: 2147483647
Print Max(1, Sqrt(-1)) & " " & Min(Sqrt(-1), 1)   ' expect: nan nan
Print Sign(Sqrt(-1))                  ' expect raise: InvalidArgumentException
