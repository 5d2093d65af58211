' A compound assignment onto a Nil object names its target.
Dim total As Fraction
total += 1
