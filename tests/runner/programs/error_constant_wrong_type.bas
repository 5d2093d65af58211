' A Const's value must fit its type; the message calls it a constant.
Const Greeting As String = 1          ' expect error: an Integer cannot be stored in String constant 'Greeting'
