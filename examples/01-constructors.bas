// The constructors of Fraction, and the two fields they store.
// Num and Den read the pair exactly as it is kept: constructors from
// Integers do not reduce it.

// No arguments: zero, kept as 0/1.
Dim zero As New Fraction
Print zero.Num
Print zero.Den
Print zero.Str()

// A numerator and a denominator, kept as given (6/4 stays 6/4).
Dim pair As New Fraction(6, 4)
Print pair.Num
Print pair.Den
Print pair.Str2()
Print pair.Str()

// A negative denominator hands its sign to the numerator.
Dim neg As New Fraction(1, -2)
Print neg.Num
Print neg.Den
Dim pos As New Fraction(-3, -4)
Print pos.Num
Print pos.Den

// A zero denominator is kept too; nothing is raised.
Dim byZero As New Fraction(5, 0)
Print byZero.Den
Print byZero.Str()

// One Integer x gives x/1, over the whole Integer range.
Dim whole As New Fraction(-7)
Print whole.Num
Print whole.Den
Print whole.Str()
Dim largest As New Fraction(2147483647)
Print largest.Str()
Dim smallest As New Fraction(-2147483647 - 1)
Print smallest.Num
Print smallest.Str()

// Text: whole, fraction or mixed number, reduced when it is read.
Dim f As New Fraction("1 1/2")
Print f.Num
Print f.Den
Print f.Str()
Print f.Str2()
Print (f * 3).Str()

// Declared with a value, or Nil until one is assigned.
Dim g As Fraction = New Fraction(2, 3)
Print g.Str2()
Dim h As Fraction
h = New Fraction("7/21")
Print h.Str2()

// Names are matched without regard to case.
Print f.str
Print H.STR2()
