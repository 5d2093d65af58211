' Round (half away from zero), Floor (toward minus infinity) and Ceiling
' (toward plus infinity, also written Ceil) give whole Doubles.

' A property over a band of quarters and halves, k / 4 for k from -400 to
' 400 (each exact in a Double): the second route is Integer arithmetic on
' k, whose \ truncates toward zero and whose Mod keeps k's sign.
Dim wrong As Integer
For k As Integer = -400 To 400
  Dim x As Double = k / 4
  Dim q As Integer = k \ 4
  Dim r As Integer = k Mod 4
  Dim nearest As Integer = q
  If r >= 2 Then nearest = q + 1
  If r <= -2 Then nearest = q - 1
  Dim down As Integer = q
  If r < 0 Then down = q - 1
  Dim up As Integer = q
  If r > 0 Then up = q + 1
  If Round(x) <> nearest Or Floor(x) <> down Or Ceiling(x) <> up Or Ceil(x) <> up Then
    wrong = wrong + 1
    Print "differs at " & x
  End If
Next
Print wrong & " of 801 differ"        ' expect: 0 of 801 differ

' Values beside the halves, worked out with Python's decimal module
' (Decimal(x).quantize(1, ROUND_HALF_UP), to_integral_value(ROUND_FLOOR),
' to_integral_value(ROUND_CEILING)), whose -0 the runner writes as 0.
Print Round(0.49999999999999994) & " " & Floor(0.49999999999999994) & " " & Ceiling(0.49999999999999994)   ' expect: 0 0 1
Print Round(-0.49999999999999994) & " " & Floor(-0.49999999999999994) & " " & Ceiling(-0.49999999999999994)   ' expect: 0 -1 0
Print Round(2.5000000000000004) & " " & Floor(2.5000000000000004) & " " & Ceiling(2.5000000000000004)   ' expect: 3 2 3
Print Round(-1e-300) & " " & Floor(-1e-300) & " " & Ceiling(-1e-300)   ' expect: 0 -1 0
Print Round(1e-300) & " " & Floor(1e-300) & " " & Ceiling(1e-300)   ' expect: 0 0 1
Print Round(1e300) & " " & Floor(-1e300)   ' expect: 1e+300 -1e+300
Dim big As Double = 4503599627370497.0
Print Round(big) = big And Floor(big) = big And Ceiling(big) = big   ' expect: True

' Integers are widened; infinities and NaN stay as they are (by hand).
Print Round(7) & " " & Floor(-7) & " " & Ceiling(2147483647)   ' expect: 7 -7 2147483647
Print Round(1 / 0) & " " & Floor(-1 / 0) & " " & Ceiling(Sqrt(-1))   ' expect: inf -inf nan
