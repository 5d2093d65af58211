' A recursion without end stops with a run error no Catch takes, never a
' crash of the runner.
Sub Forever(depth As Integer)
  Forever(depth + 1)
End Sub
Try
  Forever(1)
Catch
  Print "not reached"
End Try
