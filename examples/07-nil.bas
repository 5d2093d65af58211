// What Quillon answers for a Nil Fraction passed as an operand or an
// argument. Nothing is raised by the plug-in: arithmetic gives a new zero,
// comparisons answer equal, ConvToDouble gives 0, and Abs, Sqr and Pow
// give Nil. (Calling a method on Nil itself is a NilObjectException of the
// program, before the plug-in is reached.)

Dim none As Fraction
Dim half As New Fraction(1, 2)

// Arithmetic with a Nil operand: a new 0/1, not 1/2, and no division
// by zero either.
Print (half + none).Str2()            ' expect: 0
Print (half - none).Str2()            ' expect: 0
Print (half * none).Str2()            ' expect: 0
Print (half / none).Str2()            ' expect: 0
Print (half + Nil).Str2()             ' expect: 0
Print (half - none).Den               ' expect: 1

// A comparison with Nil answers equal whatever the other value is.
Print half = none                     ' expect: True
Print half < none                     ' expect: False
Print half > none                     ' expect: False

// ConvToDouble of Nil is 0.
Print ConvToDouble(none)              ' expect: 0

// Abs, Sqr and Pow of Nil give Nil: reading the result fails.
Dim r As Fraction
r = Abs(none)
Try
  Print r.Str2()
Catch
  Print "Abs(Nil) is Nil"             ' expect: Abs(Nil) is Nil
End Try
r = Sqr(none)
Try
  Print r.Str2()
Catch
  Print "Sqr(Nil) is Nil"             ' expect: Sqr(Nil) is Nil
End Try
r = Pow(none, 2)
Try
  Print r.Str2()
Catch
  Print "Pow(Nil, 2) is Nil"          ' expect: Pow(Nil, 2) is Nil
End Try

// Pow of Nil raises nothing even where a zero base would: Nil ^ 0.
r = Pow(none, 0)
Try
  Print r.Str2()
Catch
  Print "Pow(Nil, 0) is Nil"          ' expect: Pow(Nil, 0) is Nil
End Try
