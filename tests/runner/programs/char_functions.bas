' Bytes and positions. Chr and Asc map a byte and its code (0 to 255);
' Space makes blanks; InStrRev finds the last occurrence at or before a
' start, counted from 1, ASCII letters in any case. The InStrRev
' expectations are Python's s.lower().rfind(f.lower(), 0, end) + 1, end
' being min(len(s), start - 1 + len(f)).
Print Asc(Chr(0)) & " " & Asc(Chr(255)) & " " & Asc("ABC")   ' expect: 0 255 65
Print Len(Chr(0) & Chr(10) & Chr(200))   ' expect: 3
Print "[" & Space(3) & "]" & Len(Space(0))   ' expect: [   ]0
Print Len(Space(100000))              ' expect: 100000
Print InStrRev("abcabc", "bc")        ' expect: 5
Print InStrRev("abcabc", "BC", 4)     ' expect: 2
Print InStrRev("abcabc", "bc", 5)     ' expect: 5
Print InStrRev("abcabc", "bc", 1)     ' expect: 0
Print InStrRev("abcabc", "abc", 1)    ' expect: 1
Print InStrRev("abcabc", "c", 100)    ' expect: 6
Print InStrRev("abcabc", "x") & " " & InStrRev("ab", "abc")   ' expect: 0 0
Print InStrRev("abcabc", "", 3) & " " & InStrRev("abcabc", "")   ' expect: 3 7
Print InStrRev("Fraction and fraction", "FRACTION")   ' expect: 14

' Codes beyond a byte, a negative count and a start below 1 raise
' InvalidArgumentException (by hand).
Dim refused As Integer
Try
  Print Chr(-1)
Catch e As InvalidArgumentException
  refused = refused + 1
End Try
Try
  Print Chr(256)
Catch e As InvalidArgumentException
  refused = refused + 1
End Try
Try
  Print Space(-1)
Catch e As InvalidArgumentException
  refused = refused + 1
End Try
Try
  Print InStrRev("abc", "b", 0)
Catch e As InvalidArgumentException
  refused = refused + 1
End Try
Print refused & " refused"            ' expect: 4 refused
Print Asc("")                         ' expect raise: InvalidArgumentException
