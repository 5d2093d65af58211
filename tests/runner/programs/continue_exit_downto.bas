' Continue goes on to the next pass of its loop, Exit alone leaves the
' innermost loop, and DownTo counts down by Step (1 without one). Each
' sequence worked out by hand, pass by pass.
For i As Integer = 5 DownTo 1
  If i = 3 Then Continue
  Print i
Next
' expect: 5
' expect: 4
' expect: 2
' expect: 1
For i As Integer = 10 DownTo 1 Step 4
  Print i
Next
' expect: 10
' expect: 6
' expect: 2
For i As Integer = 1 DownTo 2
  Print "not reached"
Next
For x As Double = 1 DownTo 0 Step 0.5
  Print x
Next
' expect: 1
' expect: 0.5
' expect: 0
' The counter stops at the Integer range's end rather than wrap.
For i As Integer = -2147483647 DownTo -2147483648
  Print i
Next
' expect: -2147483647
' expect: -2147483648
' Continue Do goes to the Loop's condition; Exit alone leaves the Do.
Dim n As Integer
Do
  n += 1
  If n Mod 2 = 0 Then Continue Do
  If n > 5 Then Exit
  Print "odd " & n
Loop Until n >= 100
' expect: odd 1
' expect: odd 3
' expect: odd 5
Print n                               ' expect: 7
' Continue and Exit alone act on the innermost loop; Continue For names
' the For around a While.
For i As Integer = 1 To 3
  For j As Integer = 1 To 3
    If j = 2 Then Continue
    If i = 2 Then Exit
    Print i & j
  Next
Next
' expect: 11
' expect: 13
' expect: 31
' expect: 33
For i As Integer = 1 To 2
  Dim k As Integer = 0
  While k < 3
    k += 1
    If k = 2 Then Continue For
    Print i & "." & k
  Wend
Next
' expect: 1.1
' expect: 2.1
' In a For Each, and inside a Select within a loop.
Dim words(2) As String
words(0) = "a"
words(1) = "bb"
words(2) = "c"
For Each w As String In words
  If Len(w) > 1 Then Continue
  Print w
Next
' expect: a
' expect: c
For i As Integer = 1 To 5
  Select Case i
    Case 2
      Continue
    Case 4
      Exit
  End Select
  Print "case " & i
Next
' expect: case 1
' expect: case 3
' A negative Step with DownTo would count up: refused at run time.
For i As Integer = 3 DownTo 1 Step -1   ' expect raise: InvalidArgumentException
  Print i
Next
