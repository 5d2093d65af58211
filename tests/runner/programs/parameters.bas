' ByRef parameters change the caller's variable or element; Optional ones
' and those with a default value may be left out; a ParamArray takes the
' trailing arguments as an array. Each value worked out by hand.
Sub Swap(ByRef a As Integer, ByRef b As Integer)
  Dim t As Integer = a
  a = b
  b = t
End Sub
Dim x As Integer = 1
Dim y As Integer = 2
Swap x, y
Print x & " " & y                     ' expect: 2 1
Dim v(2) As Integer
v(0) = 5
v(2) = 9
Swap v(0), v(2)
Print v(0) & " " & v(2)               ' expect: 9 5
' ByVal (the default) leaves the caller's variable as it was.
Sub Zero(ByVal n As Integer)
  n = 0
End Sub
Zero x
Print x                               ' expect: 2
' A module-level variable passed ByRef from a procedure, and a ByRef
' parameter passed on ByRef.
Dim total As Integer
Sub Inc(ByRef n As Integer)
  n += 1
End Sub
Sub IncTwice(ByRef n As Integer)
  Inc n
  Inc n
End Sub
Sub Count()
  Inc total
End Sub
Count
IncTwice total
Print total                           ' expect: 3
' What a procedure stored before it raised stays stored.
Sub HalfThenFail(ByRef s As String)
  s = s & " half"
  Dim z As Integer = 0
  Print 1 \ z
End Sub
Dim note As String = "done"
Try
  HalfThenFail note
Catch e As DivideByZeroException
  Print note                          ' expect: done half
End Try
' Optional parameters take their type's default, or the default value.
Function Greet(name As String, Optional greeting As String, _
               Optional times As Integer = 2) As String
  If greeting = "" Then greeting = "Hello"
  Dim out As String
  For i As Integer = 1 To times
    out &= greeting & " " & name & "."
  Next
  Return out
End Function
Print Greet("Ann")                    ' expect: Hello Ann.Hello Ann.
Print Greet("Ann", "Hi")              ' expect: Hi Ann.Hi Ann.
Print Greet("Ann", "Yo", 1)           ' expect: Yo Ann.
Const TIMES = 3
Function Repeat(s As String, n As Integer = TIMES) As String
  Dim out As String
  For i As Integer = 1 To n
    out &= s
  Next
  Return out
End Function
Print Repeat("ab")                    ' expect: ababab
Print Repeat("ab", 1)                 ' expect: ab
' ParamArray: none, some, widened to its element type.
Function Sum(ParamArray values() As Integer) As Integer
  Dim s As Integer
  For Each n As Integer In values
    s += n
  Next
  Return s
End Function
Print Sum()                           ' expect: 0
Print Sum(1, 2, 3)                    ' expect: 6
Sub Show(label As String, ParamArray xs As Double)
  Dim line As String = label & ":"
  For Each d As Double In xs
    line &= " " & d
  Next
  Print line
End Sub
Show "none"                           ' expect: none:
Show "three", 1, 2.5, 3               ' expect: three: 1 2.5 3
