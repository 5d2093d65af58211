' Conversions and text built-ins beside the plug-ins' globals.
' Str and CStr give the text Print writes.
Print Str(42) & "|" & Str(-1.5) & "|" & Str(1e100)   ' expect: 42|-1.5|1e+100
Print CStr(True) & "|" & CStr(7) & "|" & CStr("x")   ' expect: True|7|x

' Val reads the leading number of a text; none gives 0.
Print Val("3.25 apples")              ' expect: 3.25
Print Val("  -12e2x")                 ' expect: -1200
Print Val("+.5")                      ' expect: 0.5
Print Val("abc")                      ' expect: 0
Print Val("")                         ' expect: 0
Print Val("1e999")                    ' expect: inf

' Floor, Ceil and Round (half away from zero) give Doubles.
Print Floor(2.7) & " " & Floor(-2.5)  ' expect: 2 -3
Print Ceil(2.1) & " " & Ceil(-2.5)    ' expect: 3 -2
Print Round(2.5) & " " & Round(-2.5) & " " & Round(2.4)   ' expect: 3 -3 2
Print Floor(7)                        ' expect: 7

' Abs of numbers, and of a Fraction through the plug-in's global.
Print Abs(-3) & " " & Abs(-2.5) & " " & Abs(4)   ' expect: 3 2.5 4
Print Abs(New Fraction(-3, 4)).Str2   ' expect: 3/4

' CDbl makes a Double; CInt an Integer, rounding half to even.
Print CDbl(7) / 2                     ' expect: 3.5
Print CDbl("2.5") * 2                 ' expect: 5
Print CInt(2.5) & " " & CInt(3.5) & " " & CInt(-2.5) & " " & CInt(2.6)   ' expect: 2 4 -2 3
Print CInt(-2147483648.0)             ' expect: -2147483648
Try
  Print CInt(2147483648.0)
Catch e As InvalidArgumentException
  Print "beyond the Integer range"    ' expect: beyond the Integer range
End Try

' Bytes: Chr, Asc, Len, Left, Mid, Right (counts past the end are cut).
Print Chr(72) & Chr(105)              ' expect: Hi
Print Asc("A") & " " & Asc(Chr(255))  ' expect: 65 255
Print Left("fraction", 4) & "|" & Right("fraction", 3) & "|" & Mid("fraction", 5)   ' expect: frac|ion|tion
Print Mid("fraction", 2, 3) & "|" & Left("ab", 10) & "|" & Mid("ab", 5) & "|"   ' expect: rac|ab||
Print Len(Left("abc", 0))             ' expect: 0

' What a built-in cannot take raises InvalidArgumentException.
Try
  Print Chr(256)
Catch e As InvalidArgumentException
  Print "Chr(256) refused"            ' expect: Chr(256) refused
End Try
Try
  Print Asc("")
Catch e As InvalidArgumentException
  Print "Asc of nothing refused"      ' expect: Asc of nothing refused
End Try
Try
  Print Left("abc", -1)
Catch e As InvalidArgumentException
  Print "a negative count refused"    ' expect: a negative count refused
End Try
Print Mid("abc", 0)                   ' expect raise: InvalidArgumentException
