// MD5 of the test suite of RFC 1321 (its appendix A.5). MD5 gives the 16
// raw bytes of the digest; EncodeHex shows them as the 32 hex digits that
// the RFC prints.

Print "MD5 ("""") = " + EncodeHex(MD5(""))
Print "MD5 (""a"") = " + EncodeHex(MD5("a"))
Print "MD5 (""abc"") = " + EncodeHex(MD5("abc"))
Print "MD5 (""message digest"") = " + EncodeHex(MD5("message digest"))
Print "MD5 (""abcdefghijklmnopqrstuvwxyz"") = " + EncodeHex(MD5("abcdefghijklmnopqrstuvwxyz"))
Print "MD5 (""ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"") = " + EncodeHex(MD5("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"))
Print "MD5 (""12345678901234567890123456789012345678901234567890123456789012345678901234567890"") = " + EncodeHex(MD5("12345678901234567890123456789012345678901234567890123456789012345678901234567890"))

// The digest is 16 bytes, not 32 characters of text.
Print Len(MD5("abc"))
Print Len(EncodeHex(MD5("abc")))

// A digest compares like any other String.
Print MD5("abc") = MD5("ab" + "c")
Print MD5("abc") = MD5("abd")

// The bytes of the string are digested as they stand: this one is the two
// bytes c3 a9 (the letter e with an acute accent, in UTF-8).
Print Len("é")
Print EncodeHex(MD5("é"))
