If 1 Then Print 1                     ' expect error: the condition of If must be a Boolean, not an Integer
