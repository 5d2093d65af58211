Dim d As New Dictionary(10)           ' expect error: 'New Dictionary' takes no arguments
