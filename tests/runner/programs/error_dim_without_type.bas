' A Dim needs a type or a value to take it from.
Dim total                             ' expect error: expected 'As' or '=', found end of line
