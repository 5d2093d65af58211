' A variable followed by a value is no call: it is assigned with =.
Dim total As Integer
total -1                              ' expect error: 'total' is a variable; assign it with '=' (total = ...)
