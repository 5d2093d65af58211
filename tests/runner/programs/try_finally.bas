' Finally runs however its Try ends: normally, by Return or Continue, or
' raising (the exception goes on after it). Catch e As RuntimeException
' takes any exception; e.Message is the runner's own text of the exception
' (for a plug-in's, which carries none, where it was raised), e.ErrorNumber
' 0. The order of
' the lines worked out by hand from the blocks.
Function Risky(d As Integer) As Integer
  Try
    Return 10 \ d
  Catch e As DivideByZeroException
    Print "caught: " & e.Message & " (" & e.ErrorNumber & ")"
    Return -1
  Finally
    Print "finally " & d
  End Try
End Function
Print Risky(2)
' expect: finally 2
' expect: 5
Print Risky(0)
' expect: caught: Integer division by zero (0)
' expect: finally 0
' expect: -1
' A Finally that calls a Function keeps the Return's result.
Function Logged(n As Integer) As Integer
  Try
    Return n * 2
  Finally
    Print "logged " & Risky(1)
  End Try
End Function
Print Logged(4)
' expect: finally 1
' expect: logged 10
' expect: 8
Try
  Try
    Print 1 \ 0
  Finally
    Print "inner finally"             ' expect: inner finally
  End Try
Catch e As RuntimeException
  Print "outer: " & e.Message         ' expect: outer: Integer division by zero
  Print e IsA RuntimeException        ' expect: True
  Print e IsA DivideByZeroException   ' expect: True
  Print e IsA NilObjectException      ' expect: False
End Try
Try
  Dim f As New Fraction(1, 2)
  Print (f / 0).Str
Catch e As FractionDivideByZeroException
  ' A plug-in's exception carries no text; its Message says where it was
  ' raised.
  Print Left(e.Message, 13) & " " & e.ErrorNumber ' expect: raised by '/' 0
End Try
Dim none As Fraction
Try
  Print none.Num
Catch e
  Print e.Message                     ' expect: 'none' is Nil
End Try
' Continue and Exit leave through the Finally.
For i As Integer = 1 To 4
  Try
    If i = 2 Then Continue
    If i = 3 Then Exit
    Print "body " & i
  Finally
    Print "fin " & i
  End Try
Next
' expect: body 1
' expect: fin 1
' expect: fin 2
' expect: fin 3
' A Finally without Catch, and an exception no Catch takes: the Finally
' runs first, then the run ends with it.
Try
  Print "last"                        ' expect: last
  Print 1 \ 0                         ' expect raise: DivideByZeroException
Finally
  Print "cleaned up"                  ' expect: cleaned up
End Try
