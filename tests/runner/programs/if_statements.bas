' If ... Then / ElseIf / Else / End If, and the one-line If.
Sub Sign(n As Integer)
  If n < 0 Then
    Print "negative"
  ElseIf n = 0 Then
    Print "zero"
  Else
    Print "positive"
  End If
End Sub
Sign(-5)                              ' expect: negative
Sign(0)                               ' expect: zero
Sign(7)                               ' expect: positive

' Only the first branch whose condition holds runs.
Dim x As Integer = 10
If x > 5 Then
  Print "more than 5"                 ' expect: more than 5
ElseIf x > 2 Then
  Print "not reached"
End If
If x > 50 Then
  Print "not reached"
End If
If x = 10 Then Print "ten"            ' expect: ten
If x <> 10 Then Print "not reached"
If x = 10 Then Print "yes" Else Print "no"   ' expect: yes
If x = 11 Then Print "yes" Else Print "no"   ' expect: no
If x > 0 Then x = x + 1
Print x                               ' expect: 11

' Nested blocks, and "Else If" read as ElseIf.
Dim f As New Fraction(3, 4)
If f > 0 Then
  If f < 1 Then
    Print "a proper fraction"         ' expect: a proper fraction
  Else If f = 1 Then
    Print "one"
  End If
End If

' And and Or stop at the first operand that decides: f.Num is not read
' when f is Nil.
Dim g As Fraction
If g <> Nil And g.Num > 0 Then Print "not reached"
If g = Nil Or g.Num > 0 Then Print "Nil, and nothing called"   ' expect: Nil, and nothing called
