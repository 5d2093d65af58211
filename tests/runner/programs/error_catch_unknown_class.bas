Try
  Print 1
Catch e As OutOfBoundException        ' expect error: unknown class 'OutOfBoundException'; did you mean 'OutOfBoundsException'?
End Try
