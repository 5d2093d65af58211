' Raise throws an exception object: a new one, or one caught, to rethrow.
Try
  Raise New FractionBadArgumentException
Catch e As FractionBadArgumentException
  Print "caught what was raised"      ' expect: caught what was raised
End Try

' A Catch without a class binds an object of unknown class; raised again,
' it keeps its class, so an outer Catch by name takes it.
Dim f As New Fraction(1, 2)
Try
  Try
    f = f / 0
  Catch inner
    Print "inner handler"             ' expect: inner handler
    Raise inner
  End Try
Catch outer As FractionDivideByZeroException
  Print "outer: FractionDivideByZeroException"   ' expect: outer: FractionDivideByZeroException
  Print outer = Nil                   ' expect: False
End Try

' Raise of Nil raises NilObjectException.
Dim none As FractionBadArgumentException
Try
  Raise none
Catch e As NilObjectException
  Print "Nil raised NilObjectException"   ' expect: Nil raised NilObjectException
End Try
Try
  Raise Nil
Catch e As NilObjectException
  Print "so does Raise Nil"           ' expect: so does Raise Nil
End Try

Raise New FractionIntegerOverflowException   ' expect raise: FractionIntegerOverflowException
