' Subs and Functions: called before their definition, parameters by
' value, local variables, Return, recursion, overloads by parameter type.
Print Gcd(1071, 462)                  ' expect: 21
Greet("world")                        ' expect: hello, world
Print Twice(21) & " " & Twice(1.25)   ' expect: 42 2.5

Dim n As Integer = 5
Bump(n)                               ' expect: inside: 6
Print n                               ' expect: 5

Print Factorial(12)                   ' expect: 479001600
Print Sum(900)                        ' expect: 405450
Print Half(New Fraction(3, 4)).Str2   ' expect: 3/8

Countdown(3)
' expect: 3
' expect: 2
' expect: 1

' A Function without Return gives its type's default; so does Exit
' Function.
Print Nothing() = 0                   ' expect: True
Print Early(-1) & " " & Early(3)      ' expect: 0 9
Print Ignores()                       ' expect: 0

Function Gcd(a As Integer, b As Integer) As Integer
  If b = 0 Then Return a
  Return Gcd(b, a Mod b)
End Function

Sub Greet(name As String)
  Print "hello, " & name
End Sub

Function Twice(x As Integer) As Integer
  Return 2 * x
End Function

Function Twice(x As Double) As Double
  Return 2 * x
End Function

Sub Bump(n As Integer)
  n = n + 1
  Print "inside: " & n
End Sub

Function Factorial(n As Integer) As Integer
  If n <= 1 Then
    Return 1
  End If
  Return n * Factorial(n - 1)
End Function

' Recursion 900 calls deep, near the limit of 1000.
Function Sum(n As Integer) As Integer
  Dim rest As Integer
  If n = 0 Then Return 0
  rest = Sum(n - 1)
  Return n + rest
End Function

Function Half(f As Fraction) As Fraction
  Return f / 2
End Function

Sub Countdown(n As Integer)
  While True
    If n = 0 Then Exit Sub
    Print n
    n = n - 1
  Wend
End Sub

Function Nothing() As Integer
End Function

' Calls made in its body leave its own result alone.
Function Ignores() As Integer
  Dim dropped As Integer = Twice(50)
End Function

Function Early(n As Integer) As Integer
  If n < 0 Then Exit Function
  Return n * n
End Function
