' A procedure sees the top level's Dims and Consts, but not the names
' declared inside the top level's blocks, which end with their block.
For i As Integer = 1 To 2
  Dim seen As Integer
Next
Sub Show()
  Print seen                          ' expect error: 'seen' is a variable of a block of the top level; a procedure sees the top level's names outside its blocks
End Sub
