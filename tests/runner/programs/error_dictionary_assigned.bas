Dim d As New Dictionary
d.Count = 3                           ' expect error: only a Dictionary's Value(key) can be assigned: 'd.Value(key) = value'
