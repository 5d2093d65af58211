' A plug-in's raise from the call that is a statement's value (a Dim's,
' an assignment's, a call alone, a New) reaches the Catch with the
' variable untouched, as one from deeper in an expression does.
Dim q As New Fraction(1, 2)
Dim kept As Fraction = q
Dim tries As Integer
For i As Integer = 1 To 3
  Try
    tries = tries + 1
    kept = q / 0
    Print "not reached"
  Catch e As FractionDivideByZeroException
    Print kept.Str2() & " " & tries   ' expect: 1/2 1
    ' expect: 1/2 2
    ' expect: 1/2 3
  End Try
Next
Try
  Dim z As Fraction = q * 0 / 0
  Print "not reached"
Catch e
  Print "Dim"                         ' expect: Dim
End Try
Try
  Pow(New Fraction(0, 1), 0)
  Print "not reached"
Catch e As FractionBadArgumentException
  Print "a call alone"                ' expect: a call alone
End Try
Try
  Dim text As New Fraction("three")
  Print "not reached"
Catch e As FractionBadArgumentException
  Print "New"                         ' expect: New
End Try
Try
  kept = (q / 0) + q
Catch e As FractionDivideByZeroException
  Print "deeper " & kept.Str2()       ' expect: deeper 1/2
End Try
' Uncaught, it ends the run at its statement.
kept = q / 0                          ' expect raise: FractionDivideByZeroException
Print "not reached"
