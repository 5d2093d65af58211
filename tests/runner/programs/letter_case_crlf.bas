DIM f AS NEW fraction(3, 4)
print F.STR2
PRINT f.num + F.Den
Dim S As string = "x"
print s + S
