' A call standing alone takes its arguments with or without parentheses,
' or after Call; a Function's result may be dropped. Each expectation
' worked out by hand from the procedure's body.
Sub Greet(name As String)
  Print "Hello, " & name
End Sub
Sub Sum(a As Integer, b As Integer)
  Print a + b
End Sub
Sub Nothing()
  Print "nothing"
End Sub
Function Half(x As Integer) As Integer
  Print "half of " & x
  Return x \ 2
End Function
Greet "Ann"                           ' expect: Hello, Ann
Greet("Bob")                          ' expect: Hello, Bob
greet "any case"                      ' expect: Hello, any case
Sum 1, 2                              ' expect: 3
Sum (1), 2                            ' expect: 3
Sum (1 + 2) * 3, 1                    ' expect: 10
' A prefix sign starts the first argument: Sum(-1, 5), Sum(+2, 2).
Sum -1, 5                             ' expect: 4
Sum +2, 2                             ' expect: 4
Nothing                               ' expect: nothing
Nothing()                             ' expect: nothing
Half 7                                ' expect: half of 7
Half(8)                               ' expect: half of 8
Call Greet("Cy")                      ' expect: Hello, Cy
Call Greet "Di"                       ' expect: Hello, Di
Call Nothing                          ' expect: nothing
Call Half(9)                          ' expect: half of 9
' Methods the same way: MD5 of "abc" from RFC 1321's test suite.
Dim d As New MD5Digest
d.Process "a"
d.Process("b")
Call d.Process("c")
Print EncodeHex(d.Value)              ' expect: 900150983cd24fb0d6963f7d28e17f72
d.Clear
Call d.Clear()
Print EncodeHex(d.Value)              ' expect: d41d8cd98f00b204e9800998ecf8427e
' In a one-line If, the Else ends the first call's arguments.
If d Is Nil Then Greet "no" Else Greet "yes" ' expect: Hello, yes
' A built-in's result dropped.
Len "abc"
Print "done"                          ' expect: done
