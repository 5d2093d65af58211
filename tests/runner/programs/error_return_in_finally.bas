' A Finally runs to its end: a Return inside it would drop what the Try
' was doing (an exception on its way, or another Return).
Function Pick() As Integer
  Try
    Return 1
  Finally
    Return 2                          ' expect error: 'Return' cannot leave a Finally, which runs to its end
  End Try
End Function
