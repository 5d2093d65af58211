' Nor may an Exit leave a Finally for a loop outside it; a loop inside the
' Finally may be left.
For i As Integer = 1 To 3
  Try
    Print i
  Finally
    For j As Integer = 1 To 2
      Exit For
    Next
    Exit For                          ' expect error: 'Exit' cannot leave a Finally, which runs to its end
  End Try
Next
