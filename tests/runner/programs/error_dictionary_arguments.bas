Dim d As New Dictionary
Print d.Value("a", "b")               ' expect error: 'Value' takes a key: 'd.Value(key)', and is assigned as 'd.Value(key) = value'
