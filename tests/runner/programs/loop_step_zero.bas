' A For loop with Step 0 would never end: the runner raises instead.
Dim s As Integer = 0
Try
  For i As Integer = 1 To 3 Step s
    Print "not reached"
  Next
Catch e As InvalidArgumentException
  Print "Step 0 refused"              ' expect: Step 0 refused
End Try
For x As Double = 1 To 2 Step 0       ' expect raise: InvalidArgumentException
Next
