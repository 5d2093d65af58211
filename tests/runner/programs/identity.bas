' Is compares object identity (Nil included), never values; IsA tests the
' class of the object at run time, and is False for Nil. Each expectation
' worked out by hand from which object each variable holds.
Dim f As Fraction
Print f Is Nil                        ' expect: True
Print Nil Is f                        ' expect: True
f = New Fraction(1, 2)
Dim g As Fraction = f
Print f Is g                          ' expect: True
Print f Is Nil                        ' expect: False
' Equal values, two objects: = compares the values, Is the objects.
Print f = New Fraction(2, 4)          ' expect: True
Print f Is New Fraction(2, 4)         ' expect: False
' Not binds looser than Is: Not (f Is Nil).
Print Not f Is Nil                    ' expect: True
If f Is Nil Then Print "wrong" Else Print "not Nil" ' expect: not Nil
Print f IsA Fraction                  ' expect: True
Print f isa FRACTION                  ' expect: True
g = Nil
Print g IsA Fraction                  ' expect: False
Print Nil IsA Fraction                ' expect: False
' A caught exception whose class the Catch does not name: IsA tells it.
Try
  Print (f / 0).Str
Catch e
  Print e IsA FractionDivideByZeroException ' expect: True
  Print e IsA FractionBadArgumentException  ' expect: False
  Print e Is Nil                      ' expect: False
End Try
Try
  Print f.Num \ 0
Catch e
  Print e IsA DivideByZeroException   ' expect: True
End Try
' Comparisons and IsA stand at one level, left to right, under And.
Print f IsA Fraction And f.Num = 1    ' expect: True
