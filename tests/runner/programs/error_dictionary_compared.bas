Dim d As New Dictionary
Print d < Nil                         ' expect error: Nil can only be compared with '=' or '<>'
