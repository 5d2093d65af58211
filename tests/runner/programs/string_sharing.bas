' A String appended to in place changes no other holder of its bytes: a
' variable copied from it, an element, a parameter, a part of it.
Dim s As String = "ab"
Dim t As String = s
s = s & "c"
s += "d"
Print s & " " & t                     ' expect: abcd ab
Dim parts(0) As String
parts(0) = s
s = s & "e"
Print parts(0) & " " & s              ' expect: abcd abcde
Dim whole As String = Mid(s, 1)
s = s + s
Print s & " " & whole                 ' expect: abcdeabcde abcde
Function Shout(x As String) As String
  x = x & "!"
  Return x
End Function
Dim word As String = "hi"
Print Shout(word) & " " & word        ' expect: hi! hi
Dim letter As String = Chr(65)
Dim other As String = Chr(65)
letter = letter & "b"
Print letter & " " & other & " " & Chr(65)   ' expect: Ab A A
' Numbers and Booleans join as their text.
Dim n As String
n = n & 1 & True & 2.5
Print n & " " & Len(n)                ' expect: 1True2.5 8
