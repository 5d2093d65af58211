' x /= v stores x / v, a Double, which an Integer cannot hold.
Dim k As Integer = 7
k /= 2                                ' expect error: a Double cannot be stored in Integer variable 'k'
