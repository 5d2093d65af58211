Dim a() As Integer
a.Add(1)                              ' expect error: Integer() has no member 'Add'; an array has Ubound, Append, Insert, Remove, Count, LastIndex, IndexOf, Pop and Sort
