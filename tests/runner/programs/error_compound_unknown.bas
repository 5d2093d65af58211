Dim count As Integer
cuont += 1                            ' expect error: unknown variable 'cuont'; did you mean 'count'?
