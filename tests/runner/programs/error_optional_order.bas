' The parameters a call may leave out come last.
Sub Line(Optional width As Integer, text As String) ' expect error: 'text' must be Optional or have a default value, as the parameters before it do
End Sub
