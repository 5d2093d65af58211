Dim d As New Dictionary
Print d.HasKeys("a")                  ' expect error: a Dictionary has no member 'HasKeys'; a Dictionary has Count, HasKey, Keys, Remove and Value; did you mean 'HasKey'?
