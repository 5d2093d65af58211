' Microseconds (a Double) and Ticks (an Integer, 60ths of a second) count
' from the runner's start: they never go back, and read one after the
' other they agree (a tick is 1000000 / 60 microseconds). Each check is
' computed within the program; its outcome is stated by hand.
Dim before As Double = Microseconds
Dim t As Integer = Ticks
Dim after As Double = Microseconds
Print before >= 0 And after >= before   ' expect: True
Print t >= Floor(before * 60 / 1000000) And t <= Floor(after * 60 / 1000000)   ' expect: True

' Time passes while work is done: a loop of 200000 passes takes some.
Dim start As Double = Microseconds
Dim n As Integer
For i As Integer = 1 To 200000
  n = n + i Mod 7
Next
Print Microseconds > start            ' expect: True
