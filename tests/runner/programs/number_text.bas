' The text of a number and the number of a text. Hex, Oct and Bin write
' an Integer's 32 bits (a negative one as its two's complement, which the
' &h, &o and &b literals read back); the expectations are Python's
' format(n & 0xFFFFFFFF, "X"), "o" and "b".
Print Hex(255) & " " & Oct(255) & " " & Bin(255)   ' expect: FF 377 11111111
Print Hex(0) & " " & Oct(0) & " " & Bin(0)   ' expect: 0 0 0
Print Hex(12345) & " " & Oct(12345) & " " & Bin(12345)   ' expect: 3039 30071 11000000111001
Print Hex(-1) & " " & Oct(-1)         ' expect: FFFFFFFF 37777777777
Print Bin(-1)                         ' expect: 11111111111111111111111111111111
Print Hex(-256) & " " & Oct(-256)     ' expect: FFFFFF00 37777777400
Print Hex(-2147483648) & " " & Oct(-2147483648)   ' expect: 80000000 20000000000
Print Hex(2147483647) & " " & Bin(2147483647)   ' expect: 7FFFFFFF 1111111111111111111111111111111

' Read back as literals, every pattern is the Integer it came from (by
' hand: the literals are the same 32 bits).
Print &hFFFFFF00 = -256 And &o37777777400 = -256 And &b11111111111111111111111100000000 = -256   ' expect: True

' Str and CStr write what Print writes; Val and CDbl read a leading
' number (by hand).
Print Str(255) & " " & Str(-0.5) & " " & Str(1e15) & " " & Str(0.00001)   ' expect: 255 -0.5 1e+15 0.00001
Print CStr(1 / 3) & " " & CStr(False) & " " & CStr("as is")   ' expect: 0.333333333333333 False as is
Print Val("12abc") + Val(" 0.5") + Val("-2e1")   ' expect: -7.5
Print Val(Str(1 / 3)) = 0.333333333333333   ' expect: True
Print CDbl("1e-3") * 1000 & " " & CDbl(2147483647) + 1   ' expect: 1 2147483648
Print Val(Hex(255))                   ' expect: 0
