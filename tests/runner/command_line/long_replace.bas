' Prints 1 to 100, then replaces every byte of a String of 128 MiB, which
' takes a second or more: an interruption stops it inside the replace.
Dim big As String = "a"
For i As Integer = 1 To 27
  big = big & big
Next
For i As Integer = 1 To 100
  Print i
Next
Print "replacing"
Dim replaced As String = ReplaceAll(big, "a", "b")
Print "replaced"
