Const Limit As Integer = 10
Limit = 11                            ' expect error: 'Limit' is a constant; it cannot be assigned
