// The text forms of Fraction. Reading (the constructor from a String):
// a whole number, a fraction or a mixed number, with an optional sign in
// front and spaces (only spaces) around the parts. A fraction or mixed
// number is reduced as it is read; whatever follows its denominator is
// not looked at. Each line shows the text between brackets, then what it
// gives as Str2 (the improper form).

// Whole numbers.
Print "[5] " + (New Fraction("5")).Str2() ' expect: [5] 5
Print "[  5] " + (New Fraction("  5")).Str2() ' expect: [  5] 5
Print "[5   ] " + (New Fraction("5   ")).Str2() ' expect: [5   ] 5
Print "[-5] " + (New Fraction("-5")).Str2() ' expect: [-5] -5
Print "[- 5] " + (New Fraction("- 5")).Str2() ' expect: [- 5] -5
Print "[+ 5] " + (New Fraction("+ 5")).Str2() ' expect: [+ 5] 5
Print "[00012] " + (New Fraction("00012")).Str2() ' expect: [00012] 12
Print "[-0] " + (New Fraction("-0")).Str2() ' expect: [-0] 0
Print "[2147483647] " + (New Fraction("2147483647")).Str2() ' expect: [2147483647] 2147483647

// Fractions.
Print "[12/5] " + (New Fraction("12/5")).Str2() ' expect: [12/5] 12/5
Print "[ 12 / 5] " + (New Fraction(" 12 / 5")).Str2() ' expect: [ 12 / 5] 12/5
Print "[6/4] " + (New Fraction("6/4")).Str2() ' expect: [6/4] 3/2
Print "[-6/4] " + (New Fraction("-6/4")).Str2() ' expect: [-6/4] -3/2
Print "[7/21] " + (New Fraction("7/21")).Str2() ' expect: [7/21] 1/3
Print "[3/4xyz] " + (New Fraction("3/4xyz")).Str2() ' expect: [3/4xyz] 3/4
Print "[3/4/5] " + (New Fraction("3/4/5")).Str2() ' expect: [3/4/5] 3/4

// A zero numerator is not reduced: 0/5 stays 0/5.
Dim zeroFifths As New Fraction("0/5")
Print zeroFifths.Num                  ' expect: 0
Print zeroFifths.Den                  ' expect: 5

// Mixed numbers: the sign applies to the whole value.
Print "[1 2/3] " + (New Fraction("1 2/3")).Str2() ' expect: [1 2/3] 5/3
Print "[-1 2/3] " + (New Fraction("-1 2/3")).Str2() ' expect: [-1 2/3] -5/3
Print "[- 1 2/3] " + (New Fraction("- 1 2/3")).Str2() ' expect: [- 1 2/3] -5/3
Print "[1 2 / 3] " + (New Fraction("1 2 / 3")).Str2() ' expect: [1 2 / 3] 5/3
Print "[1 5/3] " + (New Fraction("1 5/3")).Str2() ' expect: [1 5/3] 8/3
Print "[2 4/6] " + (New Fraction("2 4/6")).Str2() ' expect: [2 4/6] 8/3
Print "[0 1/2] " + (New Fraction("0 1/2")).Str2() ' expect: [0 1/2] 1/2
Print "[2 0/3] " + (New Fraction("2 0/3")).Str2() ' expect: [2 0/3] 2
Print "[1 2/3 x] " + (New Fraction("1 2/3 x")).Str2() ' expect: [1 2/3 x] 5/3

// The empty text is zero, and raises nothing.
Print "[] " + (New Fraction("")).Str2() ' expect: [] 0

// Writing: Str gives the mixed form, Str2 the improper form. Neither
// reduces the pair first.
Dim v As Fraction
v = New Fraction(7, 2)
Print v.Str() + " | " + v.Str2()      ' expect: 3 1/2 | 7/2
v = New Fraction(-7, 2)
Print v.Str() + " | " + v.Str2()      ' expect: -3 1/2 | -7/2
v = New Fraction(1, 2)
Print v.Str() + " | " + v.Str2()      ' expect: 1/2 | 1/2
v = New Fraction(-1, 2)
Print v.Str() + " | " + v.Str2()      ' expect: -1/2 | -1/2
v = New Fraction(5)
Print v.Str() + " | " + v.Str2()      ' expect: 5 | 5
v = New Fraction(-5)
Print v.Str() + " | " + v.Str2()      ' expect: -5 | -5
v = New Fraction(0, 5)
Print v.Str() + " | " + v.Str2()      ' expect: 0 | 0
v = New Fraction(3, 0)
Print v.Str() + " | " + v.Str2()      ' expect: 3/0 | 3/0
v = New Fraction(0, 0)
Print v.Str() + " | " + v.Str2()      ' expect: 0/0 | 0/0
v = New Fraction(-1, 0)
Print v.Str() + " | " + v.Str2()      ' expect: -1/0 | -1/0
v = New Fraction(4, 2)
Print v.Str() + " | " + v.Str2()      ' expect: 2 0/2 | 4/2
v = New Fraction(-4, 2)
Print v.Str() + " | " + v.Str2()      ' expect: -2 0/2 | -4/2
v = New Fraction(2147483647, 2)
Print v.Str() + " | " + v.Str2()      ' expect: 1073741823 1/2 | 2147483647/2
v = New Fraction(-2147483647 - 1, 3)
Print v.Str() + " | " + v.Str2()      ' expect: -715827882 2/3 | -2147483648/3

// What Str writes reads back as the same value.
Dim back As Fraction
v = New Fraction(-7, 2)
back = New Fraction(v.Str())
Print back.Str2()                     ' expect: -7/2
v = New Fraction(2147483647, 2)
back = New Fraction(v.Str())
Print back.Str2()                     ' expect: 2147483647/2
