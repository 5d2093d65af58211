' An array given its last index and a value: the value would replace the
' array just made, so the Dim says how to hold one.
Dim a(3) As Integer = Nil             ' expect error: an array with its last index takes no value; write 'Dim a() As Integer = ...' to hold an array
