// The MD5 global, the MD5Digest class with its property Value, and the
// display built-ins.
Print EncodeHex(MD5(""))
Print EncodeHex(MD5("abc"))
Print Len(MD5("abc"))
Dim d As New MD5Digest
Print EncodeHex(d.Value)
d.Process("a")
d.Process("bc")
Print EncodeHex(d.Value)
Print d.Value = MD5("abc")
d.Clear
Print EncodeHex(d.Value)
d.Clear()
d.Process("message digest")
Print EncodeHex(d.Value)
Print EncodeHex("say ""hi""")
Print Len("say ""hi""")
Print "say ""hi"""
Print EncodeHex(New Fraction(7, 2).Str)
