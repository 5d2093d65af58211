// MD5 of the test suite of RFC 1321 (its appendix A.5). MD5 gives the 16
// raw bytes of the digest; EncodeHex shows them as the 32 hex digits that
// the RFC prints. (EncodeHex is no part of the plug-ins; for a host
// without such a function, 17-md5-hex.bas writes the digits itself.)

Print "MD5 ("""") = " + EncodeHex(MD5("")) ' expect: MD5 ("") = d41d8cd98f00b204e9800998ecf8427e
Print "MD5 (""a"") = " + EncodeHex(MD5("a")) ' expect: MD5 ("a") = 0cc175b9c0f1b6a831c399e269772661
Print "MD5 (""abc"") = " + EncodeHex(MD5("abc")) ' expect: MD5 ("abc") = 900150983cd24fb0d6963f7d28e17f72
Print "MD5 (""message digest"") = " + EncodeHex(MD5("message digest")) ' expect: MD5 ("message digest") = f96b697d7cb7938d525a2f31aaf161d0
Print "MD5 (""abcdefghijklmnopqrstuvwxyz"") = " + EncodeHex(MD5("abcdefghijklmnopqrstuvwxyz")) ' expect: MD5 ("abcdefghijklmnopqrstuvwxyz") = c3fcd3d76192e4007dfb496cca67e13b
Print "MD5 (""ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"") = " + EncodeHex(MD5("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")) ' expect: MD5 ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789") = d174ab98d277d9f5a5611c2c9f419d9f
Print "MD5 (""12345678901234567890123456789012345678901234567890123456789012345678901234567890"") = " + EncodeHex(MD5("12345678901234567890123456789012345678901234567890123456789012345678901234567890")) ' expect: MD5 ("12345678901234567890123456789012345678901234567890123456789012345678901234567890") = 57edf4a22be3c955ac49da2e2107b67a

// The digest is 16 bytes, not 32 characters of text.
Print Len(MD5("abc"))                 ' expect: 16
Print Len(EncodeHex(MD5("abc")))      ' expect: 32

// Digests compare byte for byte with StrComp in mode 0. The = of two
// Strings takes an ASCII letter for its other case, and a digest's bytes
// may be letters: that of "abc" ends in 72, the letter r, which Uppercase
// turns into 52, R. (Python's hashlib agrees: md5(b"abc").digest() and its
// upper() differ in that last byte alone.)
Print StrComp(MD5("abc"), MD5("ab" + "c"), 0) = 0 ' expect: True
Print StrComp(MD5("abc"), MD5("abd"), 0) = 0 ' expect: False
Print MD5("abc") = Uppercase(MD5("abc")) ' expect: True
Print StrComp(MD5("abc"), Uppercase(MD5("abc")), 0) = 0 ' expect: False

// The bytes of the string are digested as they stand: this one is the two
// bytes c3 a9 (the letter e with an acute accent, in UTF-8).
Print Len("é")                        ' expect: 2
Print EncodeHex(MD5("é"))             ' expect: 66ddcd97cfdeabb2f6fb8a999b4bc76f
