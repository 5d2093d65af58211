' Call names a procedure or method to call, never an assignment.
Dim x As Integer
Call x = 3                            ' expect error: 'Call' takes a call, not an assignment
