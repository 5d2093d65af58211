' Raised exceptions go to the first Catch that names their class (in any
' letter case) or names none; e binds the exception object.
Dim half As New Fraction(1, 2)
Dim kept As Integer = 1
Try
  kept = 2
  Print (half / 0).Str
  kept = 3
Catch e As FractionIntegerOverflowException
  Print "wrong clause"
Catch e As fractiondividebyzeroexception
  Print "divide by zero"              ' expect: divide by zero
  Print e = Nil                       ' expect: False
Catch
  Print "wrong clause"
End Try
Print kept                            ' expect: 2
Try
  Print (New Fraction(46341, 1) * 46341).Str
Catch e
  Print "caught by the clause without class" ' expect: caught by the clause without class
End Try
Try
  Print New Fraction("three").Str
Catch
  Print "bad text"                    ' expect: bad text
End Try
Try
  Print Pow(New Fraction(0, 1), 0).Str
Catch err As FractionBadArgumentException
  Print "zero to the zeroth"          ' expect: zero to the zeroth
End Try
' An exception in a Catch body, and one no inner clause takes, reach the
' outer Try.
Try
  Try
    Print (3 / New Fraction(0, 7)).Str
  Catch e As FractionBadArgumentException
    Print "wrong clause"
  End Try
Catch e As FractionDivideByZeroException
  Print "outer took it"               ' expect: outer took it
End Try
Try
  Try
    Print (half / 0).Str
  Catch
    Print "inner"                     ' expect: inner
    Print (half ^ -2147483647).Str
  End Try
Catch e As FractionIntegerOverflowException
  Print "outer took the second"       ' expect: outer took the second
End Try
' Members of Nil raise the runner's own exception.
Dim none As Fraction
Try
  Print none.Str
Catch e As NilObjectException
  Print "nil method"                  ' expect: nil method
  Print e = Nil                       ' expect: False
End Try
Try
  Print (none + 1).Str
Catch e As NilObjectException
  Print "nil operator"                ' expect: nil operator
End Try
Dim digest As MD5Digest
Try
  Print digest.Value
Catch e As NilObjectException
  Print "nil property"                ' expect: nil property
End Try
' A Nil argument reaches the handler as a null handle.
Print (half + Nil).Str                ' expect: 0
Print Pow(Nil, 2) = Nil               ' expect: True
Print "done"                          ' expect: done
