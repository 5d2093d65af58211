' Memory used up by Fractions, each made by the host for the plug-in
' inside its handler (the sum of one and i), and kept in an array made
' beforehand, so that the allocation that fails is one the plug-in asked
' for: the run still ends with "out of memory" at the line of the call.
Dim all(30000000) As Fraction
Dim one As New Fraction(1, 2)
Print "filling"
For i As Integer = 0 To 30000000
  all(i) = one + i
Next
Print "never"
