Dim f As Fraction
Try
  Print f.Str
Catch e As FractionBadArgumentException
  Print "wrong clause"
End Try
