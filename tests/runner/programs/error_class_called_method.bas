' No constructor of MD5Digest takes a String: make one, then Process the data.
Print EncodeHex(MD5Digest("abc").Value)   ' expect error: 'MD5Digest' is a class; make one with 'New MD5Digest' (no constructor of it takes (String)) and give it the argument with its method 'Process': 'Dim x As New MD5Digest', then 'x.Process("abc")'
