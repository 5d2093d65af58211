' A bare End (or End X of no block) names the blocks open and what closes
' each.
For i As Integer = 1 To 3
  If i = 2 Then
    End                               ' expect error: 'End' closes no block by itself; open here: 'If' of line 4 (closed by 'End If'), 'For' of line 3 (closed by 'Next')
  End If
Next
