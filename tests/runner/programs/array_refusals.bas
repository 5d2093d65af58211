' Every index outside an array's bounds is refused, a negative one too:
' reads and writes, each dimension of a two-dimensional array, Insert and
' Remove; and Ubound refuses a dimension the array does not have. Each
' case runs on fresh arrays, and what it raised is printed with it; a
' refused Insert or Remove leaves the array as it was.
Function Attempt(k As Integer) As String
  Dim a(2) As Integer
  Dim m(1, 2) As Integer
  Dim s(0) As String
  Try
    Select Case k
    Case 1
      Print a(-1)
    Case 2
      a(-1) = 5
    Case 3
      Print a(3)
    Case 4
      Print m(-1, 2)                  ' row -1 would wrap onto m(0, 1)
    Case 5
      Print m(0, -1)
    Case 6
      m(2, 0) = 1
    Case 7
      s.Insert(-1, "x")
    Case 8
      s.Insert(2, "x")
    Case 9
      s.Remove(-1)
    Case 10
      s.Remove(1)
    Case 11
      Print Ubound(a, 0)
    Case 12
      Print Ubound(a, 2)
    Case 13
      Print Ubound(m, 0)
    Case 14
      Print Ubound(m, 3)
    End Select
  Catch e As OutOfBoundsException
    Return "OutOfBoundsException, " & (s.Ubound + 1) & " String"
  Catch e As InvalidArgumentException
    Return "InvalidArgumentException"
  End Try
  Return "not refused"
End Function

For k As Integer = 1 To 14
  Print k & ": " & Attempt(k)
  ' expect: 1: OutOfBoundsException, 1 String
  ' expect: 2: OutOfBoundsException, 1 String
  ' expect: 3: OutOfBoundsException, 1 String
  ' expect: 4: OutOfBoundsException, 1 String
  ' expect: 5: OutOfBoundsException, 1 String
  ' expect: 6: OutOfBoundsException, 1 String
  ' expect: 7: OutOfBoundsException, 1 String
  ' expect: 8: OutOfBoundsException, 1 String
  ' expect: 9: OutOfBoundsException, 1 String
  ' expect: 10: OutOfBoundsException, 1 String
  ' expect: 11: InvalidArgumentException
  ' expect: 12: InvalidArgumentException
  ' expect: 13: InvalidArgumentException
  ' expect: 14: InvalidArgumentException
Next
