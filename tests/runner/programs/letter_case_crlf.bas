DIM f AS NEW fraction(3, 4)
print F.STR2                          ' expect: 3/4
PRINT f.num + F.Den                   ' expect: 7
Dim S As string = "x"
print s + S                           ' expect: xx
