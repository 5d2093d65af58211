Dim d As New Dictionary
Print d.Size                          ' expect error: a Dictionary has no member 'Size'; a Dictionary has Count, HasKey, Keys, Remove and Value
