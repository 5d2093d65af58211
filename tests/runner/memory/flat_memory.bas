' Ten million Fraction additions and a million MD5 calls: each result
' that a variable lets go of ends, so the run stays within a limit far
' below what the objects and strings would take if they were all kept.
' The sum is 10^7 times 1/10^7 (1); the chained digest of "value" was
' computed a second time with Python's hashlib.
Dim f As New Fraction(0, 1)
Dim g As New Fraction(1, 10000000)
For i As Integer = 1 To 10000000
  f = f + g
Next
Print f.Str2()   ' expect: 1
Dim h As String = "value"
For i As Integer = 1 To 1000000
  h = MD5(h)
Next
Print EncodeHex(h)   ' expect: 199b58246348b5ec3cd588091001b328
