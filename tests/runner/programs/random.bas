' Rnd gives Doubles in [0, 1); Randomize seed starts the sequence that seed
' always starts, so a run can be repeated. (That runs without Randomize
' differ is the command-line test runner_random_runs_differ.) Each check
' below is computed within the program and its outcome stated by hand.
Dim first(99) As Double
Randomize 2027
For i As Integer = 0 To 99
  first(i) = Rnd
Next
Randomize(2027)
Dim same As Boolean = True
For i As Integer = 0 To 99
  If Rnd() <> first(i) Then same = False
Next
Print same                            ' expect: True

' Another seed, another sequence.
Randomize 2028
Dim differ As Integer
For i As Integer = 0 To 99
  If Rnd <> first(i) Then differ = differ + 1
Next
Print differ > 90                     ' expect: True

' 100000 values from each of seeds 0, -1 and the largest and smallest
' Integers: all within [0, 1), with a mean within 0.005 of one half (the
' mean's standard deviation is 1 / Sqrt(12 * 100000), about 0.0009) and
' each tenth of the interval holding 10000 of them give or take 1000 (a
' standard deviation of about 95).
Dim seeds(3) As Integer
seeds(0) = 0
seeds(1) = -1
seeds(2) = 2147483647
seeds(3) = -2147483648
Dim outside, unlike As Integer
For Each seed As Integer In seeds
  Randomize seed
  Dim sum As Double = 0
  Dim tenths(9) As Integer
  For i As Integer = 1 To 100000
    Dim r As Double = Rnd
    If r < 0 Or r >= 1 Then outside = outside + 1
    sum = sum + r
    Dim t As Integer = CInt(Floor(r * 10))
    If t >= 0 And t <= 9 Then tenths(t) = tenths(t) + 1
  Next
  If Abs(sum / 100000 - 0.5) > 0.005 Then unlike = unlike + 1
  For Each n As Integer In tenths
    If Abs(n - 10000) > 1000 Then unlike = unlike + 1
  Next
Next
Print outside & " outside, " & unlike & " unlike"   ' expect: 0 outside, 0 unlike
