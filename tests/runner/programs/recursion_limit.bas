' A recursion without end raises StackOverflowException, never a crash of
' the runner; with no Catch to take it, it ends the run.
Sub Forever(depth As Integer)
  Forever(depth + 1)
End Sub
Print "before"
Forever(1)
Print "not reached"
