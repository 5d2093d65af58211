' A method called on a Nil element names the element as written.
Dim f(1, 1) As Fraction
Print f(1,0).Str
