Dim n As Integer = 3
Print "n = " + n                       ' expect error: no operator '+' for a String and an Integer; join text and numbers with '&'
