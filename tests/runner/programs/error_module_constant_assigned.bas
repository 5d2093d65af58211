' A top-level Const stays one in the procedures that see it.
Const LIMIT = 10
Sub Raise10()
  LIMIT = 11                          ' expect error: 'LIMIT' is a constant; it cannot be assigned
End Sub
