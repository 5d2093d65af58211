' A String's methods are the built-ins that take a String first, called on
' it (s.Length is Len(s)), with or without parentheses. Expectations by
' hand, the lengths counted with Python's len().
Dim s As String = "  Hello, World  "
Print "[" & s.Trim & "]"              ' expect: [Hello, World]
Print s.Trim.Left(5)                  ' expect: Hello
Print s.Length                        ' expect: 16
Print "[" & s.Uppercase() & "]"       ' expect: [  HELLO, WORLD  ]
Print "[" & s.LTrim.Lowercase & "]"   ' expect: [hello, world  ]
Print "abc".Mid(2, 1) & "abc".InStr("C") ' expect: b3
Print "a-b-c".Replace("-", "+")       ' expect: a+b-c
Print "a-b-c".CountFields("-") & "a-b-c".NthField("-", 2) ' expect: 3b
Print "abc".Right(2).Len              ' expect: 2
