' Is compares objects; two numbers are compared with =.
Dim n As Integer = 3
Print n Is 3                          ' expect error: 'Is' compares objects, not an Integer; compare values with '='
