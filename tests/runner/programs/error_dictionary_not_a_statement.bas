Dim d As New Dictionary
d.HasKey("a")                         ' expect error: this expression is not a statement; only a call can stand alone
