' InStr([start,] s, find): counted from 1, 0 when absent, letters in any
' case.
Print InStr("Hello, World", "world")  ' expect: 8
Print InStr("abcabc", "c") & " " & InStr(4, "abcabc", "c")   ' expect: 3 6
Print InStr("abc", "x") & " " & InStr(9, "abc", "a")         ' expect: 0 0
Print InStr("abc", "") & " " & InStr(2, "abc", "")           ' expect: 1 2
Try
  Print InStr(0, "abc", "a")
Catch e As InvalidArgumentException
  Print "start 0"                     ' expect: start 0
End Try

' Uppercase and Lowercase change ASCII letters only; the Trims take
' blanks (spaces and tabs).
Print Uppercase("mixed Case 1é") & "|" & Lowercase("MiXeD")   ' expect: MIXED CASE 1é|mixed
Print "[" & Trim("  a b  ") & "][" & LTrim(" a ") & "][" & RTrim(" a ") & "]"   ' expect: [a b][a ][ a]
Print "[" & Trim(Chr(9) & "tab" & Chr(9)) & "][" & Trim("   ") & "]"   ' expect: [tab][]

' Replace the first occurrence, ReplaceAll every one; bytes as they are.
Print Replace("a-b-c", "-", "+") & " " & ReplaceAll("a-b-c", "-", "+")   ' expect: a+b-c a+b+c
Print ReplaceAll("aaa", "a", "aa") & " " & Replace("abc", "B", "x")    ' expect: aaaaaa abc
Print ReplaceAll("abc", "", "x") & "[" & ReplaceAll("abab", "ab", "") & "]"   ' expect: abc[]

' CountFields and NthField: fields between separators, counted from 1; ""
' beyond the last.
Print CountFields("a,b,,c", ",") & " " & CountFields("", ",") & " " & CountFields("x", ", ")   ' expect: 4 1 1
Print "[" & NthField("a,b,,c", ",", 2) & "][" & NthField("a,b,,c", ",", 3) & "][" & NthField("a,b,,c", ",", 4) & "][" & NthField("a,b", ",", 3) & "]"   ' expect: [b][][c][]
Print NthField("1 :: 2 :: 3", " :: ", 3)   ' expect: 3
Try
  Print NthField("a", "", 1)
Catch e As InvalidArgumentException
  Print "empty separator"             ' expect: empty separator
End Try

' StrComp(a, b, mode): -1, 0 or 1; mode 0 bytes (unsigned), 1 ignores
' the case of letters.
Print StrComp("a", "B", 0) & " " & StrComp("a", "B", 1) & " " & StrComp("Ab", "aB", 1)   ' expect: 1 -1 0
Print StrComp("ab", "abc", 0) & " " & StrComp("é", "z", 0)   ' expect: -1 1

' = <> < > <= >= and Select Case compare text in any letter case; other
' bytes unsigned.
Print "a" = "A"                       ' expect: True
Print "apple" < "Banana"              ' expect: True
Print "Straße" = "STRASSE"            ' expect: False
Print "[" <> "{" And "_" < "a"        ' expect: True
Select Case "YES"
  Case "no"
    Print "no"
  Case "yes"
    Print "yes, in any case"          ' expect: yes, in any case
End Select

' Left, Mid and Right of a long String, built byte by byte.
Dim s As String
For i As Integer = 1 To 100000
  s = s & Chr(48 + i Mod 10)
Next
Print Len(s) & " " & Left(s, 3) & " " & Mid(s, 50000, 4) & " " & Right(s, 2)   ' expect: 100000 123 0123 90
