// MD5Digest: the same test suite fed in pieces. Process adds a piece,
// Value gives the digest of everything fed since the object was made or
// last cleared (without ending the stream: feeding can go on), and Clear
// starts over.

Dim d As New MD5Digest

// A new object holds the digest of the empty message.
Print EncodeHex(d.Value)

// a, then bc: Value after each piece, then once more (reading changes
// nothing).
d.Process("a")
Print EncodeHex(d.Value)
d.Process("bc")
Print EncodeHex(d.Value)
Print EncodeHex(d.Value)
Print d.Value = MD5("abc")

// Clear: back to the empty message.
d.Clear()
Print EncodeHex(d.Value)

d.Process("message ")
d.Process("digest")
Print EncodeHex(d.Value)

// Empty pieces add nothing.
d.Clear
d.Process("abcdefghijklm")
d.Process("")
d.Process("nopqrstuvwxyz")
Print EncodeHex(d.Value)

d.Clear()
d.Process("ABCDEFGHIJKLMNOPQRSTUVWXYZ")
d.Process("abcdefghijklmnopqrstuvwxyz")
d.Process("0123456789")
Print EncodeHex(d.Value)

// Eight pieces of ten bytes, read halfway (after 40 bytes) and at the end
// (80 bytes, across the 64-byte block boundary).
d.Clear()
d.Process("1234567890")
d.Process("1234567890")
d.Process("1234567890")
d.Process("1234567890")
Print EncodeHex(d.Value)
Print d.Value = MD5("1234567890123456789012345678901234567890")
d.Process("1234567890")
d.Process("1234567890")
d.Process("1234567890")
d.Process("1234567890")
Print EncodeHex(d.Value)

// Two objects are independent of each other.
Dim other As New MD5Digest
other.Process("a")
Print EncodeHex(other.Value)
Print EncodeHex(d.Value)
