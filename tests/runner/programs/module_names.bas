' The top level's own Dims and Consts are module-level names: every
' procedure sees them, wherever in the text it stands, and a procedure's own
' names (parameters, Dims) hide them inside it. The values by hand: Add 3
' then Add 4 leave 3 + 1 + 4 + 1 = 9 in total.
Const LIMIT = 10
Const GREETING As String = "hi"
Dim total As Integer
Dim names() As String
Sub Add(n As Integer)
  total = total + n
  total += 1
  names.Append("n" & n)
End Sub
Function Capped(n As Integer) As Integer
  If n > LIMIT Then Return LIMIT
  Return n
End Function
Add 3
Add 4
Print total                           ' expect: 9
Print Capped(12)                      ' expect: 10
Print Capped(7)                       ' expect: 7
Print Ubound(names) & " " & names(1)  ' expect: 1 n4
Print Shout()                         ' expect: HI!
' A parameter and a Dim with a value hide the top-level name without a
' note; the top-level total keeps its 9.
Sub Own(total As Integer)
  Print total
End Sub
Sub OwnDim()
  Dim total As Integer = 99
  Print total
End Sub
Own 5                                 ' expect: 5
OwnDim                                ' expect: 99
Print total                           ' expect: 9
' A procedure defined after a call, and a For counter of the top level
' counted by a procedure.
Dim k As Integer
Sub CountK()
  For k = 1 To 3
  Next
End Sub
CountK
Print k                               ' expect: 4
Function Shout() As String
  Return Uppercase(GREETING) & "!"
End Function
' A top-level name is the module's until a procedure's own hides it; a
' Sub sees its value as the top level left it when the Sub is called.
Dim late As Integer = 5
Sub ShowLate()
  Print late
End Sub
ShowLate                              ' expect: 5
late = 6
ShowLate                              ' expect: 6
