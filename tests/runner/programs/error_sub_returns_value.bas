Sub S()
  Return 1                            ' expect error: the Sub 'S' returns no value
End Sub
