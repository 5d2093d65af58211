// The three exceptions of Quillon, each raised and caught. They carry no
// message. After a raise nothing has changed: no operand, and no variable
// that the failed statement would have assigned.

Dim f As Fraction
Dim half As New Fraction(1, 2)
f = half

// FractionBadArgumentException: text that is no fraction.
Try
  f = New Fraction("abc")
  Print "not reached"
Catch e As FractionBadArgumentException
  Print "[abc] FractionBadArgumentException" ' expect: [abc] FractionBadArgumentException
End Try
Print f.Str2()                        ' expect: 1/2

Try
  f = New Fraction("   ")
Catch e As FractionBadArgumentException
  Print "[   ] FractionBadArgumentException" ' expect: [   ] FractionBadArgumentException
End Try

Try
  f = New Fraction("--5")
Catch e As FractionBadArgumentException
  Print "[--5] FractionBadArgumentException" ' expect: [--5] FractionBadArgumentException
End Try

Try
  f = New Fraction("12/")
Catch e As FractionBadArgumentException
  Print "[12/] FractionBadArgumentException" ' expect: [12/] FractionBadArgumentException
End Try

Try
  f = New Fraction("2/0")
Catch e As FractionBadArgumentException
  Print "[2/0] FractionBadArgumentException" ' expect: [2/0] FractionBadArgumentException
End Try

Try
  f = New Fraction("1/-2")
Catch e As FractionBadArgumentException
  Print "[1/-2] FractionBadArgumentException" ' expect: [1/-2] FractionBadArgumentException
End Try

Try
  f = New Fraction("12 3")
Catch e As FractionBadArgumentException
  Print "[12 3] FractionBadArgumentException" ' expect: [12 3] FractionBadArgumentException
End Try

Try
  f = New Fraction("1 2 3/4")
Catch e As FractionBadArgumentException
  Print "[1 2 3/4] FractionBadArgumentException" ' expect: [1 2 3/4] FractionBadArgumentException
End Try

// A number beyond the 32-bit range is no fraction either.
Try
  f = New Fraction("2147483648")
Catch e As FractionBadArgumentException
  Print "[2147483648] FractionBadArgumentException" ' expect: [2147483648] FractionBadArgumentException
End Try

// FractionBadArgumentException: zero to the power zero.
Try
  f = New Fraction(0, 5) ^ 0
Catch e As FractionBadArgumentException
  Print "0/5 ^ 0: FractionBadArgumentException" ' expect: 0/5 ^ 0: FractionBadArgumentException
End Try

Try
  f = Pow(New Fraction(), 0)
Catch e As FractionBadArgumentException
  Print "Pow(0/1, 0): FractionBadArgumentException" ' expect: Pow(0/1, 0): FractionBadArgumentException
End Try

// FractionDivideByZeroException: a zero divisor, whichever side it is on,
// and zero to a negative power. The first Catch that names the class
// takes it.
Try
  f = half / 0
Catch e As FractionBadArgumentException
  Print "not this one"
Catch e As FractionDivideByZeroException
  Print "1/2 / 0: FractionDivideByZeroException" ' expect: 1/2 / 0: FractionDivideByZeroException
End Try
Print f.Str2()                        ' expect: 1/2
Print half.Str2()                     ' expect: 1/2

Try
  f = half / New Fraction(0, 5)
Catch e As FractionDivideByZeroException
  Print "1/2 / (0/5): FractionDivideByZeroException" ' expect: 1/2 / (0/5): FractionDivideByZeroException
End Try

Try
  f = 3 / New Fraction()
Catch e As FractionDivideByZeroException
  Print "3 / (0/1): FractionDivideByZeroException" ' expect: 3 / (0/1): FractionDivideByZeroException
End Try

Try
  f = New Fraction(0, 5) ^ (-1)
Catch e As FractionDivideByZeroException
  Print "0/5 ^ -1: FractionDivideByZeroException" ' expect: 0/5 ^ -1: FractionDivideByZeroException
End Try

Try
  f = Pow(New Fraction(), -3)
Catch e As FractionDivideByZeroException
  Print "Pow(0/1, -3): FractionDivideByZeroException" ' expect: Pow(0/1, -3): FractionDivideByZeroException
End Try

// FractionIntegerOverflowException: a result whose numerator or
// denominator would not fit in 32 bits (a magnitude above 2147483647).
Try
  f = New Fraction(46341) * 46341
Catch e As FractionIntegerOverflowException
  Print "46341 * 46341: FractionIntegerOverflowException" ' expect: 46341 * 46341: FractionIntegerOverflowException
End Try
Print (New Fraction(46340) * 46341).Str2() ' expect: 2147441940

Try
  f = Sqr(New Fraction(46341))
Catch e As FractionIntegerOverflowException
  Print "Sqr(46341): FractionIntegerOverflowException" ' expect: Sqr(46341): FractionIntegerOverflowException
End Try

Try
  f = New Fraction(2) ^ 31
Catch e As FractionIntegerOverflowException
  Print "2 ^ 31: FractionIntegerOverflowException" ' expect: 2 ^ 31: FractionIntegerOverflowException
End Try

Try
  f = Pow(New Fraction(-2), 31)
Catch e As FractionIntegerOverflowException
  Print "Pow(-2, 31): FractionIntegerOverflowException" ' expect: Pow(-2, 31): FractionIntegerOverflowException
End Try

Try
  f = New Fraction(1, 3) ^ 20
Catch e As FractionIntegerOverflowException
  Print "1/3 ^ 20: FractionIntegerOverflowException" ' expect: 1/3 ^ 20: FractionIntegerOverflowException
End Try

Try
  f = New Fraction(1073741824) + 1073741824
Catch e As FractionIntegerOverflowException
  Print "1073741824 + 1073741824: FractionIntegerOverflowException" ' expect: 1073741824 + 1073741824: FractionIntegerOverflowException
End Try
Print (New Fraction(1073741823) + 1073741824).Str2() ' expect: 2147483647

Try
  f = New Fraction(1, 2147483647) / New Fraction(2147483647)
Catch e As FractionIntegerOverflowException
  Print "1/2147483647 / 2147483647: FractionIntegerOverflowException" ' expect: 1/2147483647 / 2147483647: FractionIntegerOverflowException
End Try

// Overflow is judged on the intermediate products: this sum would be
// 2147483645/2, which fits, but 1073741824 * 2 on the way does not.
Try
  f = New Fraction(1073741824) + New Fraction(-3, 2)
Catch e As FractionIntegerOverflowException
  Print "1073741824 + -3/2: FractionIntegerOverflowException" ' expect: 1073741824 + -3/2: FractionIntegerOverflowException
End Try

// -2147483648 has no positive counterpart in 32 bits.
Dim smallest As New Fraction(-2147483647 - 1)
Try
  f = -smallest
Catch e As FractionIntegerOverflowException
  Print "-(-2147483648): FractionIntegerOverflowException" ' expect: -(-2147483648): FractionIntegerOverflowException
End Try

Try
  f = Abs(smallest)
Catch e As FractionIntegerOverflowException
  Print "Abs(-2147483648): FractionIntegerOverflowException" ' expect: Abs(-2147483648): FractionIntegerOverflowException
End Try

// A Catch without a class takes any exception; so does a named one.
Try
  f = half / 0
Catch
  Print "caught without a class"      ' expect: caught without a class
End Try

Try
  f = New Fraction("x")
Catch e
  Print "caught by name alone"        ' expect: caught by name alone
End Try

// Still 1/2 after all of the above.
Print f.Str2()                        ' expect: 1/2
