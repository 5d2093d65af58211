' With only the Fraction plug-in loaded, MD5 is not known.
Print New Fraction(3, 6).Str2
Print EncodeHex(MD5("abc"))
