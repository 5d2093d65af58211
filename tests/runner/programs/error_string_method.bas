' A String's methods are the built-ins on a String; a misspelt one is named.
Dim s As String = "abc"
Print s.Lenght                        ' expect error: a String has no method 'Lenght'; did you mean 'Length'?
