' A call of a procedure misspelt names the procedure the program has.
Sub Greet(name As String)
  Print name
End Sub
Gret "Ann"                            ' expect error: unknown statement 'Gret'; did you mean 'Greet'?
