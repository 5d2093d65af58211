' Abs of a String: neither the built-in rows nor Quillon's take it, and the
' message names them all.
Print Abs("-3")                       ' expect error: no declaration of 'Abs' takes (String); there is 'Abs(x As Integer) As Integer', 'Abs(x As Double) As Double', 'Abs(x As Fraction) As Fraction'
