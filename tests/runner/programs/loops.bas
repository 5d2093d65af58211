' For, While ... Wend, Do ... Loop, and Exit.
For i As Integer = 1 To 3
  Print i
Next
' expect: 1
' expect: 2
' expect: 3

' A negative step, and a loop that runs no time.
For i As Integer = 10 To 1 Step -4
  Print i
Next i
' expect: 10
' expect: 6
' expect: 2
For i As Integer = 1 To 0
  Print "not reached"
Next

' The bound and the step are evaluated once, before the first pass.
Dim n As Integer = 3
For i As Integer = 1 To n
  n = n + 10
Next
Print n                               ' expect: 33

' A Double counter; an existing variable as counter, which then holds the
' first value past the bound.
For x As Double = 0 To 1 Step 0.25
  Print x
Next
' expect: 0
' expect: 0.25
' expect: 0.5
' expect: 0.75
' expect: 1
Dim k As Integer
For k = 1 To 4
Next
Print k                               ' expect: 5

' The counter ends at the edge of the Integer range without wrapping.
Dim passes As Integer
For i As Integer = 2147483646 To 2147483647
  passes = passes + 1
Next
Print passes                          ' expect: 2

' Exit For leaves the innermost For; Exit Do and Exit While their loops.
For i As Integer = 1 To 3
  For j As Integer = 1 To 3
    If j = 2 Then Exit For
    Print i & "," & j
  Next
Next
' expect: 1,1
' expect: 2,1
' expect: 3,1

Dim w As Integer = 0
While w < 5
  w = w + 1
  If w = 3 Then Exit While
Wend
Print w                               ' expect: 3

' Do with its condition before, after, or none (left by Exit Do).
Dim d As Integer = 0
Do While d < 3
  d = d + 1
Loop
Print d                               ' expect: 3
Do Until d = 0
  d = d - 1
Loop
Print d                               ' expect: 0
Do
  d = d + 1
Loop While d < 0
Print d                               ' expect: 1
Do
  d = d + 1
Loop Until d >= 4
Print d                               ' expect: 4
Do
  d = d * 2
  If d > 100 Then Exit Do
Loop
Print d                               ' expect: 128

' Exit For inside a While inside a For leaves both the While and the For.
For i As Integer = 1 To 3
  While True
    Exit For
  Wend
  Print "not reached"
Next
Print "after"                         ' expect: after
