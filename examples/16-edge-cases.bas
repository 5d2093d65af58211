// Values at the edges of what a Fraction holds: denominators of 0, Nil on
// either side of an operator, and the Integer -2147483648, which has no
// positive counterpart in 32 bits.

// A denominator of 0 from two Integers is kept and raises nothing; the
// same from text is refused.
Dim byZero As New Fraction(5, 0)
Print byZero.Str2()                   ' expect: 5/0
Try
  byZero = New Fraction("2/0")
Catch e As FractionBadArgumentException
  Print "text 2/0: FractionBadArgumentException" ' expect: text 2/0: FractionBadArgumentException
End Try
Print byZero.Str2()                   ' expect: 5/0

// Pairs over 0 compare by the sign of their numerators: all of them equal
// one another, 0/0 equals everything, x/0 lies beyond every number.
Dim oneOverZero As New Fraction(1, 0)
Print oneOverZero = New Fraction(2, 0) ' expect: True
Print oneOverZero = New Fraction(-1, 0) ' expect: True
Print New Fraction(0, 0) = 5          ' expect: True
Print oneOverZero > 1000              ' expect: True
Print New Fraction(-1, 0) < -1000     ' expect: True

// Operations carry them along by their usual rules.
Dim half As New Fraction(1, 2)
Print (oneOverZero + half).Str2()     ' expect: 1/0
Print (half - oneOverZero).Str2()     ' expect: -1/0
Print (oneOverZero + oneOverZero).Str2() ' expect: 0/0
Print (oneOverZero * 0).Str2()        ' expect: 0/0
// A divisor of 3/0 has the numerator 3, so this is no division by zero.
Dim q As Fraction = half / New Fraction(3, 0)
Print q.Str2()                        ' expect: 0
Print q.Den                           ' expect: 6

// Nil as the argument: the plug-in gives a fixed answer, a new 0/1 from
// arithmetic and "equal" from a comparison. Nil as the object: the host
// raises NilObjectException before the plug-in is called.
Dim none As Fraction
Print (half + none).Str2()            ' expect: 0
Print half = none                     ' expect: True
Try
  Print (none + half).Str2()
Catch e As NilObjectException
  Print "none + half: NilObjectException" ' expect: none + half: NilObjectException
End Try
Try
  Print none = half
Catch e As NilObjectException
  Print "none = half: NilObjectException" ' expect: none = half: NilObjectException
End Try
Try
  Print (1 + none).Str2()
Catch e As NilObjectException
  Print "1 + none: NilObjectException" ' expect: 1 + none: NilObjectException
End Try

// -2147483648 as a denominator cannot give its sign up: the numerator
// takes the sign, and the pair stays -1/-2147483648, the value
// 1/2147483648.
Dim tiny As New Fraction(1, -2147483647 - 1)
Print tiny.Num                        ' expect: -1
Print tiny.Den                        ' expect: -2147483648
Print tiny.Str2()                     ' expect: -1/-2147483648
// What an operator returns has a denominator of 0 or more.
Dim twice As Fraction = tiny * 2
Print twice.Str2()                    ' expect: 1/1073741824
Print twice.Den > 0                   ' expect: True
// Compared by value: 1/2147483648 is above 0 and below 1/2147483647;
// 1/-2147483648 is below 0.
Print tiny > 0                        ' expect: True
Print 0 < tiny                        ' expect: True
Print tiny < New Fraction(1, 2147483647) ' expect: True
Print New Fraction(-1, -2147483647 - 1) < 0 ' expect: True
// Its negation and its absolute value would need its sign moved out of
// the denominator, whose magnitude does not fit.
Dim negated As Fraction = half
Try
  negated = -tiny
Catch e As FractionIntegerOverflowException
  Print "-(-1/-2147483648): FractionIntegerOverflowException" ' expect: -(-1/-2147483648): FractionIntegerOverflowException
End Try
Try
  negated = Abs(tiny)
Catch e As FractionIntegerOverflowException
  Print "Abs(-1/-2147483648): FractionIntegerOverflowException" ' expect: Abs(-1/-2147483648): FractionIntegerOverflowException
End Try
Print negated.Str2()                  ' expect: 1/2
