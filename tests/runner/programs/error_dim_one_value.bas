' In Dim a, b As Integer the names share the type; a value would belong to
' one of them only, so it is refused.
Dim a, b As Integer = 5               ' expect error: one value for several names: declare 'a' apart, or give each name its own 'As'
