' A variable holds objects of its own class only, so an IsA of another
' class could never hold.
Dim d As New MD5Digest
If d IsA Fraction Then Print "never"  ' expect error: an MD5Digest is never a Fraction; 'IsA' tests an object whose class is not known
