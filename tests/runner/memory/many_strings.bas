' Memory used up by many small Strings, so that at the end even a small
' allocation fails: the run still ends with "out of memory" at its line.
Dim all(-1) As String
Dim piece As String = "a String of some hundred and fifty bytes, each one made anew " & _
  "by joining it with the index of the element it goes into, so no two share"
Print "filling " & Len(piece)
While True
  all.Append(piece & all.Ubound)
Wend
