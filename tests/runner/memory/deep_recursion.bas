' Calls nest 100000 deep; one more raises StackOverflowException, which a
' Catch takes like any other, and the run goes on.

Function Depth(n As Integer) As Integer
  If n = 0 Then Return 0
  Return Depth(n - 1) + 1
End Function

' 99999 down to 0: 100000 calls nested.
Print Depth(99999)                    ' expect: 99999
Try
  Print Depth(100000)
Catch e As StackOverflowException
  Print "caught"                      ' expect: caught
End Try

Function Forever(n As Integer) As Integer
  Return Forever(n + 1)
End Function
Try
  Print Forever(0)
Catch e
  Print "a recursion without end, caught"   ' expect: a recursion without end, caught
End Try
Print Depth(10)                       ' expect: 10

' A flood fill of a 40 x 40 grid by recursion: a cell is a wall where
' (7i + 13j) Mod 11 = 0; the fill from (0, 1) reaches 1454 cells (counted
' a second time by a breadth-first fill in Python).
Function Fill(g(,) As Integer, i As Integer, j As Integer) As Integer
  If i < 0 Or j < 0 Or i > 39 Or j > 39 Then Return 0
  If g(i, j) <> 0 Then Return 0
  g(i, j) = 2
  Return 1 + Fill(g, i + 1, j) + Fill(g, i - 1, j) + Fill(g, i, j + 1) + Fill(g, i, j - 1)
End Function
Dim grid(39, 39) As Integer
For i As Integer = 0 To 39
  For j As Integer = 0 To 39
    If (7 * i + 13 * j) Mod 11 = 0 Then grid(i, j) = 1
  Next
Next
Print Fill(grid, 0, 1)                ' expect: 1454
