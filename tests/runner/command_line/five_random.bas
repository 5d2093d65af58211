' Five values of Rnd with no Randomize: two runs print different lines.
Dim line As String
For i As Integer = 1 To 5
  line = line & " " & Rnd
Next
Print line
