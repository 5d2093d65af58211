' &h, &o and &b literals give the Integer of their 32 bits (in any letter
' case), Rem at a line's start is a comment, and a prefix + leaves a
' number as it is. The values by hand: FF = 255, 17 octal = 15, 1010 = 10,
' FFFFFFFF = -1 and 80000000 = -2147483648 as 32-bit patterns.
Rem a comment line
REM in capitals too
Print &hFF                            ' expect: 255
Print &Hff                            ' expect: 255
Print &o17                            ' expect: 15
Print &b1010                          ' expect: 10
Print &B0                             ' expect: 0
Print &hFFFFFFFF                      ' expect: -1
Print &h7FFFFFFF                      ' expect: 2147483647
Print &h80000000                      ' expect: -2147483648
Print -&h80000000                     ' expect: -2147483648
Print &hFF And &b1111                 ' expect: 15
Print &o777 - &h1FF                   ' expect: 0
' & stays the join where no base letter and digit follow it.
Dim h As Integer = 4
Print "a"&h                           ' expect: a4
Print +3                              ' expect: 3
Print +2.5 - -1                       ' expect: 3.5
Print -+4                             ' expect: -4
Dim remark As String = "a name that begins with Rem"
Print remark                          ' expect: a name that begins with Rem
