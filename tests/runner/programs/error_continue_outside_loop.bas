' Continue goes on to a loop's next pass; outside every loop it has none.
Dim n As Integer = 1
If n = 1 Then Continue                ' expect error: 'Continue' outside a loop
