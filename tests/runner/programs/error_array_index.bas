Dim m(2, 2) As Double
Print m(1)                            ' expect error: 'm' has 2 dimensions, not 1
