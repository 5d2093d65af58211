' Ten million Booleans take a byte each: the array and the runner stay
' under 16 MiB. Every third element from 3 on is set, 3333333 of them
' (10000000 \ 3, by hand).
Dim a(10000000) As Boolean
For i As Integer = 3 To 10000000 Step 3
  a(i) = True
Next
Dim count As Integer
For i As Integer = 0 To 10000000
  If a(i) Then count = count + 1
Next
Print count   ' expect: 3333333
