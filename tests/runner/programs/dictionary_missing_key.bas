' A key the Dictionary does not hold: Value raises KeyNotFoundException,
' which names the key (a long one cut at 40 bytes).
Dim counts As New Dictionary
counts.Value("Apple") = 1
Print counts.Value("APPLE")
Print counts.Value("a key far longer than forty bytes, which is cut")
