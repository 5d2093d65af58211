// MD5Digest: the same test suite fed in pieces. Process adds a piece,
// Value gives the digest of everything fed since the object was made or
// last cleared (without ending the stream: feeding can go on), and Clear
// starts over. EncodeHex writes the digest as hex digits, and StrComp in
// mode 0 compares two digests byte for byte (see 08-md5.bas).

Dim d As New MD5Digest

// A new object holds the digest of the empty message.
Print EncodeHex(d.Value)              ' expect: d41d8cd98f00b204e9800998ecf8427e

// a, then bc: Value after each piece, then once more (reading changes
// nothing).
d.Process("a")
Print EncodeHex(d.Value)              ' expect: 0cc175b9c0f1b6a831c399e269772661
d.Process("bc")
Print EncodeHex(d.Value)              ' expect: 900150983cd24fb0d6963f7d28e17f72
Print EncodeHex(d.Value)              ' expect: 900150983cd24fb0d6963f7d28e17f72
Print StrComp(d.Value, MD5("abc"), 0) = 0 ' expect: True

// Clear: back to the empty message.
d.Clear()
Print EncodeHex(d.Value)              ' expect: d41d8cd98f00b204e9800998ecf8427e

d.Process("message ")
d.Process("digest")
Print EncodeHex(d.Value)              ' expect: f96b697d7cb7938d525a2f31aaf161d0

// Empty pieces add nothing.
d.Clear
d.Process("abcdefghijklm")
d.Process("")
d.Process("nopqrstuvwxyz")
Print EncodeHex(d.Value)              ' expect: c3fcd3d76192e4007dfb496cca67e13b

d.Clear()
d.Process("ABCDEFGHIJKLMNOPQRSTUVWXYZ")
d.Process("abcdefghijklmnopqrstuvwxyz")
d.Process("0123456789")
Print EncodeHex(d.Value)              ' expect: d174ab98d277d9f5a5611c2c9f419d9f

// Eight pieces of ten bytes, read halfway (after 40 bytes) and at the end
// (80 bytes, across the 64-byte block boundary).
d.Clear()
d.Process("1234567890")
d.Process("1234567890")
d.Process("1234567890")
d.Process("1234567890")
Print EncodeHex(d.Value)              ' expect: f5bf3e984432ae6f9f98840951e5cef3
Print StrComp(d.Value, MD5("1234567890123456789012345678901234567890"), 0) = 0 ' expect: True
d.Process("1234567890")
d.Process("1234567890")
d.Process("1234567890")
d.Process("1234567890")
Print EncodeHex(d.Value)              ' expect: 57edf4a22be3c955ac49da2e2107b67a

// Two objects are independent of each other.
Dim other As New MD5Digest
other.Process("a")
Print EncodeHex(other.Value)          ' expect: 0cc175b9c0f1b6a831c399e269772661
Print EncodeHex(d.Value)              ' expect: 57edf4a22be3c955ac49da2e2107b67a
