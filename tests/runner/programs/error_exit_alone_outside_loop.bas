' Exit alone leaves the innermost loop; a procedure is left with Exit Sub.
Sub Early()
  Exit                                ' expect error: 'Exit' outside a loop; 'Exit Sub' leaves the procedure
End Sub
