' Dictionaries and arrays nested through Variants, 200000 deep: each holds
' the one before it, and dropping the last ends them all one after another
' (never one inside the other, which would take a call for each level).
' Both chains are walked back first; the counts are the loops' own.
Dim chain As Variant = Nil
For i As Integer = 1 To 100000
  Dim d As New Dictionary
  d.Value("inner") = chain
  Dim box(0) As Variant
  box(0) = d
  chain = box
Next
Dim depth As Integer = 0
Dim walk As Variant = chain
While Not (walk Is Nil)
  Dim outer() As Variant = walk
  Dim inner As Dictionary = outer(0)
  walk = inner.Value("inner")
  depth = depth + 2
Wend
Print depth                               ' expect: 200000
walk = Nil
chain = Nil
Print "ended"                             ' expect: ended
