// A long message through MD5Digest in pieces, against MD5 of the whole in
// one call: a million bytes "a", fed in pieces of 777 bytes (a size that
// does not divide the 64-byte block), the digest read halfway without
// ending the stream. EncodeHex writes the digest as hex digits, and StrComp
// in mode 0 compares two digests byte for byte (see 08-md5.bas).
Dim thousand As String = ""
For i As Integer = 1 To 100
  thousand = thousand & "aaaaaaaaaa"
Next
Dim message As String = ""
For i As Integer = 1 To 1000
  message = message & thousand
Next
Print Len(message)                    ' expect: 1000000

Dim d As New MD5Digest
Dim start As Integer = 1
Dim pieces As Integer = 0
While start <= Len(message)
  d.Process(Mid(message, start, 777))
  start = start + 777
  pieces = pieces + 1
  If pieces = 644 Then
    // 500388 bytes so far.
    Print "check: halfway, as MD5 of the first " & 644 * 777 & " bytes: " & (StrComp(d.Value, MD5(Left(message, 644 * 777)), 0) = 0)
    ' expect: check: halfway, as MD5 of the first 500388 bytes: True
  End If
Wend
Print pieces & " pieces"              ' expect: 1288 pieces
Print EncodeHex(d.Value)              ' expect: 7707d6ae4e027c70eea2a935c2296f21
Print EncodeHex(MD5(message))         ' expect: 7707d6ae4e027c70eea2a935c2296f21
Print "check: the pieces give MD5 of the whole: " & (StrComp(d.Value, MD5(message), 0) = 0)
' expect: check: the pieces give MD5 of the whole: True
