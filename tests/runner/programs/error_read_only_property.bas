Dim d As New MD5Digest
d.Value = "x"                         ' expect error: 'Value' of MD5Digest is a read-only property
