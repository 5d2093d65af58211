Print "never printed"
Dim d As New MD5Digest
d.Proces("abc")
