' x += v, -=, *= and /= store x op v in x.
Dim n As Integer = 10
n += 5
n -= 3
n *= 2
Print n                               ' expect: 24
Dim x As Double = 1
x /= 4
x += n
Print x                               ' expect: 24.25
Dim s As String = "ab"
s += "cd"
Print s                               ' expect: abcd
Dim f As New Fraction(1, 2)
f += 1
f *= New Fraction(2, 3)
Print f.Str                           ' expect: 1
' Integer arithmetic wraps as the operators do.
Dim big As Integer = 2147483647
big += 1
Print big                             ' expect: -2147483648

' On an element, the array and its indices are evaluated once.
Function Pick(i As Integer) As Integer
  Print "pick " & i
  Return i
End Function
Dim a(2) As Integer
a(Pick(1)) += 7                       ' expect: pick 1
a(Pick(1)) *= 3                       ' expect: pick 1
Print a(1)                            ' expect: 21
Dim m(1, 1) As Double
m(Pick(0), Pick(1)) -= 0.5
' expect: pick 0
' expect: pick 1
Print m(0, 1)                         ' expect: -0.5


' &=, \= and ^= as their operators: joining text, truncating, a power
' (worked out by hand: 17 \ 5 = 3, -17 \ 5 = -3, 3 ^ 2 = 9).
Dim t As String = "n = "
t &= 17
t &= True
Print t                               ' expect: n = 17True
Dim q As Integer = 17
q \= 5
Print q                               ' expect: 3
q = -17
q \= 5
Print q                               ' expect: -3
Dim p As Double = 3
p ^= 2
Print p                               ' expect: 9
Dim names(1) As String
names(Pick(1)) &= "b"                 ' expect: pick 1
names(1) &= "c"
Print names(1)                        ' expect: bc
