// The constructors of Fraction, and the two fields they store.
// Num and Den read the pair exactly as it is kept: constructors from
// Integers do not reduce it.

// No arguments: zero, kept as 0/1.
Dim zero As New Fraction
Print zero.Num                        ' expect: 0
Print zero.Den                        ' expect: 1
Print zero.Str()                      ' expect: 0

// A numerator and a denominator, kept as given (6/4 stays 6/4).
Dim pair As New Fraction(6, 4)
Print pair.Num                        ' expect: 6
Print pair.Den                        ' expect: 4
Print pair.Str2()                     ' expect: 6/4
Print pair.Str()                      ' expect: 1 2/4

// A negative denominator hands its sign to the numerator.
Dim neg As New Fraction(1, -2)
Print neg.Num                         ' expect: -1
Print neg.Den                         ' expect: 2
Dim pos As New Fraction(-3, -4)
Print pos.Num                         ' expect: 3
Print pos.Den                         ' expect: 4

// A zero denominator is kept too; nothing is raised.
Dim byZero As New Fraction(5, 0)
Print byZero.Den                      ' expect: 0
Print byZero.Str()                    ' expect: 5/0

// One Integer x gives x/1, over the whole Integer range.
Dim whole As New Fraction(-7)
Print whole.Num                       ' expect: -7
Print whole.Den                       ' expect: 1
Print whole.Str()                     ' expect: -7
Dim largest As New Fraction(2147483647)
Print largest.Str()                   ' expect: 2147483647
Dim smallest As New Fraction(-2147483647 - 1)
Print smallest.Num                    ' expect: -2147483648
Print smallest.Str()                  ' expect: -2147483648

// Text: whole, fraction or mixed number, reduced when it is read.
Dim f As New Fraction("1 1/2")
Print f.Num                           ' expect: 3
Print f.Den                           ' expect: 2
Print f.Str()                         ' expect: 1 1/2
Print f.Str2()                        ' expect: 3/2
Print (f * 3).Str()                   ' expect: 4 1/2

// Declared with a value, or Nil until one is assigned.
Dim g As Fraction = New Fraction(2, 3)
Print g.Str2()                        ' expect: 2/3
Dim h As Fraction
h = New Fraction("7/21")
Print h.Str2()                        ' expect: 1/3

// Names are matched without regard to case.
Print f.str                           ' expect: 1 1/2
Print H.STR2()                        ' expect: 1/3
