// Listed as it runs: each line once reached, output marked beneath.
Dim f As New Fraction(1, 2)
Try
  Print (f / 0).Str()
  Print "skipped"
Catch e As FractionDivideByZeroException
  Print "caught"
End Try
Print f < 1
' the end
