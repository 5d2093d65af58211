' Select Case: values, lists, ranges, comparisons with Is, Case Else. The
' subject is evaluated once; the first Case that fits runs.
Sub Kind(n As Integer)
  Select Case n
  Case 0
    Print n & ": zero"
  Case 1, 3, 5, 7, 9
    Print n & ": odd digit"
  Case 2 To 8
    Print n & ": even digit"
  Case Is < 0
    Print n & ": negative"
  Case Else
    Print n & ": large"
  End Select
End Sub
Kind(0)                               ' expect: 0: zero
Kind(7)                               ' expect: 7: odd digit
Kind(4)                               ' expect: 4: even digit
Kind(-2)                              ' expect: -2: negative
Kind(12)                              ' expect: 12: large

' Strings, and a Fraction compared through its Operator_Compare.
Dim word As String = "pear"
Select Case word
Case "apple", "pear"
  Print "fruit"                       ' expect: fruit
Case Else
  Print "not reached"
End Select
Dim f As New Fraction(2, 4)
Select Case f
Case New Fraction(1, 3)
  Print "not reached"
Case New Fraction(1, 2)
  Print "one half"                    ' expect: one half
End Select

' No Case fits and there is no Case Else: nothing runs.
Select Case 99
Case 1
  Print "not reached"
End Select
Print "done"                          ' expect: done
