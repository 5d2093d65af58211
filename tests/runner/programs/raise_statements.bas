' Raise leaves every block between it and the Try that takes it: loops,
' If, Select, a Catch body, a procedure; a Try that takes none of its
' class passes it on; the object raised is the one caught.
Dim e1 As New InvalidArgumentException
Dim passes As Integer
Try
  For i As Integer = 1 To 10
    Dim j As Integer = 0
    While True
      j = j + 1
      If i = 3 And j = 2 Then
        Select Case i
          Case 3
            Raise e1
        End Select
      End If
      If j = 5 Then Exit While
      passes = passes + 1
    Wend
  Next
  Print "not reached"
Catch e As InvalidArgumentException
  Print passes & " " & (e Is e1)      ' expect: 9 True
End Try

' The clauses are tried in order; one that takes none passes it on.
Try
  Try
    Raise New OutOfBoundsException
  Catch e As NilObjectException
    Print "wrong clause"
  End Try
  Print "not reached"
Catch e As OutOfBoundsException
  Print "outer"                       ' expect: outer
End Try

' A raise in a Catch body goes to the Try around, not to its own.
Try
  Try
    Raise New NilObjectException
  Catch e As NilObjectException
    Print "inner"                     ' expect: inner
    Raise New DivideByZeroException
  Catch e As DivideByZeroException
    Print "wrong clause"
  End Try
Catch e As DivideByZeroException
  Print "outer took the second"       ' expect: outer took the second
End Try

' Out of a procedure called alone and one called in an expression.
Sub Fail(n As Integer)
  For i As Integer = 1 To n
    If i = n Then Raise New InvalidArgumentException
  Next
End Sub
Function Twice(n As Integer) As Integer
  Fail(n)
  Return 2 * n
End Function
Try
  Fail(3)
Catch e As InvalidArgumentException
  Print "from a call"                 ' expect: from a call
End Try
Try
  Print 1 + Twice(4)
Catch e As InvalidArgumentException
  Print "from an expression"          ' expect: from an expression
End Try

' Many raises in a loop, each caught where it is raised.
Dim caught As Integer
For i As Integer = 1 To 1000
  Try
    If i Mod 2 = 0 Then Raise New NilObjectException
    Raise New OutOfBoundsException
  Catch e As NilObjectException
    caught = caught + 2
  Catch e
    caught = caught + 1
  End Try
Next
Print caught                          ' expect: 1500

' A raise no Try takes ends the run at its line.
For i As Integer = 1 To 3
  If i = 2 Then Raise New DivideByZeroException   ' expect raise: DivideByZeroException
  Print i                             ' expect: 1
Next
