' A text the Fraction constructor refuses, raised and not caught: the
' message names the call's column and quotes the text (a quote doubled, a
' tab as its code), cut after 40 bytes.
Print "before"
Dim f As New Fraction("one ""half"" is 1/2," & Chr(9) & "and this text goes on past forty bytes")
Print "never"
