' \ and Mod truncate toward zero; the remainder takes the dividend's sign.
Print 7 \ 2 & " " & 7 Mod 2           ' expect: 3 1
Print -7 \ 2 & " " & -7 Mod 2         ' expect: -3 -1
Print 7 \ -2 & " " & 7 Mod -2         ' expect: -3 1
Print -7 \ -2 & " " & -7 Mod -2       ' expect: 3 -1
Print -7 Mod 3                        ' expect: -1
Print 6 \ 3 & " " & 6 Mod 3           ' expect: 2 0
' The one quotient beyond the range wraps, as + - * do.
Print (-2147483647 - 1) \ -1          ' expect: -2147483648
Print (-2147483647 - 1) Mod -1        ' expect: 0
Print 2147483647 + 1                  ' expect: -2147483648
Print 65536 * 65536                   ' expect: 0

' Precedence: ^, unary -, * /, \, Mod, + -, &, comparisons, Not, And, Or Xor.
Print 2 + 3 * 4 \ 5                   ' expect: 4
Print 17 Mod 5 * 2                    ' expect: 7
Print 10 \ 3 Mod 2                    ' expect: 1
Print 1 + 2 & 3 + 4                   ' expect: 37
Print -2 ^ 2                          ' expect: -4
Print 2 ^ -1                          ' expect: 0.5
Print Not 1 = 2                       ' expect: True
Print True Or False And False         ' expect: True
Print True Xor True Or True           ' expect: True

' And, Or, Xor and Not on Booleans, and bit by bit on Integers.
Print (True And False) & " " & (True Or False)   ' expect: False True
Print (True Xor False) & " " & Not True      ' expect: True False
Print (12 And 10) & " " & (12 Or 10) & " " & (12 Xor 10)   ' expect: 8 14 6
Print Not 0                           ' expect: -1

' & joins the text Print writes of any number, String or Boolean.
Dim n As Integer = 3
Print "n = " & n & ", half = " & 0.5 & ", " & (n > 2)   ' expect: n = 3, half = 0.5, True

' A zero divisor raises the runner's DivideByZeroException.
Try
  Print 1 Mod 0
Catch e As DivideByZeroException
  Print "Mod by zero caught"          ' expect: Mod by zero caught
End Try
Dim zero As Integer
Print 1 \ zero                        ' expect raise: DivideByZeroException
