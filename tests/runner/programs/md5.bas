// The MD5 global, the MD5Digest class with its property Value, and the
// display built-ins.
Print EncodeHex(MD5(""))              ' expect: d41d8cd98f00b204e9800998ecf8427e
Print EncodeHex(MD5("abc"))           ' expect: 900150983cd24fb0d6963f7d28e17f72
Print Len(MD5("abc"))                 ' expect: 16
Dim d As New MD5Digest
Print EncodeHex(d.Value)              ' expect: d41d8cd98f00b204e9800998ecf8427e
d.Process("a")
d.Process("bc")
Print EncodeHex(d.Value)              ' expect: 900150983cd24fb0d6963f7d28e17f72
Print d.Value = MD5("abc")            ' expect: True
d.Clear
Print EncodeHex(d.Value)              ' expect: d41d8cd98f00b204e9800998ecf8427e
d.Clear()
d.Process("message digest")
Print EncodeHex(d.Value)              ' expect: f96b697d7cb7938d525a2f31aaf161d0
Print EncodeHex("say ""hi""")         ' expect: 7361792022686922
Print Len("say ""hi""")               ' expect: 8
Print "say ""hi"""                    ' expect: say "hi"
Print EncodeHex(New Fraction(7, 2).Str) ' expect: 3320312f32
