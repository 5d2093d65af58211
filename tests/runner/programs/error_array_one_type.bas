' Array's elements share one type (an Integer among Doubles is widened).
Dim a() As Integer = Array(1, "x")    ' expect error: the elements of 'Array' have one type: a String after an Integer
