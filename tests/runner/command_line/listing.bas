// Listed as it runs: each line once reached (a statement with the lines it
// goes on onto), output marked beneath.
Dim f As New Fraction(1, 2)
Try
  Print (f / 0).Str()
  Print "skipped"
Catch e As FractionDivideByZeroException
  Print "caught"
End Try
Print f < _
  1
' the end
