// MD5 gives the 16 raw bytes of a digest, not text. Neither plug-in adds a
// function that writes bytes as hex digits; where the host has none
// either, these few lines do it: each byte's code (Asc) as two hex
// digits, the high half first.
Function HexDigits(bytes As String) As String
  Dim digits As String = "0123456789abcdef"
  Dim text As String = ""
  For i As Integer = 1 To Len(bytes)
    Dim code As Integer = Asc(Mid(bytes, i, 1))
    text = text & Mid(digits, code \ 16 + 1, 1) & Mid(digits, code Mod 16 + 1, 1)
  Next
  Return text
End Function

Print HexDigits(MD5("abc"))           ' expect: 900150983cd24fb0d6963f7d28e17f72
Print Len(HexDigits(MD5("abc")))      ' expect: 32
// The lowest byte, the highest, and one between.
Print HexDigits(Chr(0) & Chr(171) & Chr(255)) ' expect: 00abff

// The check: the digests of RFC 1321's test suite (its appendix A.5)
// against the hex text that the RFC prints for them.
Function AsPrinted(message As String, printed As String) As Boolean
  If HexDigits(MD5(message)) = printed Then Return True
  Print "check FAILED: MD5 (""" & message & """) = " & HexDigits(MD5(message)) & ", RFC 1321 prints " & printed
  Return False
End Function

Dim agreed As Integer = 0
If AsPrinted("", "d41d8cd98f00b204e9800998ecf8427e") Then agreed = agreed + 1
If AsPrinted("a", "0cc175b9c0f1b6a831c399e269772661") Then agreed = agreed + 1
If AsPrinted("abc", "900150983cd24fb0d6963f7d28e17f72") Then agreed = agreed + 1
If AsPrinted("message digest", "f96b697d7cb7938d525a2f31aaf161d0") Then agreed = agreed + 1
If AsPrinted("abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b") Then agreed = agreed + 1
If AsPrinted("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f") Then agreed = agreed + 1
If AsPrinted("12345678901234567890123456789012345678901234567890123456789012345678901234567890", "57edf4a22be3c955ac49da2e2107b67a") Then agreed = agreed + 1
Print "check: " & agreed & " of 7 digests as RFC 1321 prints them" ' expect: check: 7 of 7 digests as RFC 1321 prints them
