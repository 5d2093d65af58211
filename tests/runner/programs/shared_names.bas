' Abs and Pow are built-ins for numbers and Quillon's globals for a
' Fraction: the call takes the row its argument's type fits. Worked out
' by hand.
Dim i As Integer = Abs(-3)
Print i                               ' expect: 3
Print Abs(-2.5) & " " & Abs(0) & " " & Abs(7)   ' expect: 2.5 0 7
' An Integer's Abs wraps, as its negation does: -2147483648 has no
' positive Integer.
Print Abs(-2147483648) & " " & -(-2147483648)   ' expect: -2147483648 -2147483648
Print Abs(-2147483648.0)              ' expect: 2147483648
Dim f As New Fraction(-3, 4)
Print Abs(f).Str2                     ' expect: 3/4
Print Abs(New Fraction(5, -2)).Str    ' expect: 2 1/2

' Pow of numbers is a Double, the Fraction's an exact Fraction.
Dim d As Double = Pow(2, 10)
Print d                               ' expect: 1024
Print Pow(-2, 3) & " " & Pow(4, 0.5) & " " & Pow(2, -2)   ' expect: -8 2 0.25
Print Pow(New Fraction(2, 3), 3).Str2 ' expect: 8/27
Print Pow(f, -2).Str2                 ' expect: 16/9

' Sqr is the Fraction's square, Sqrt a number's square root.
Print Sqr(New Fraction(3, 2)).Str2 & " " & Sqrt(2.25)   ' expect: 9/4 1.5
Print ConvToDouble(New Fraction(1, 8)) & " " & Sqrt(ConvToDouble(New Fraction(1, 4)))   ' expect: 0.125 0.5
