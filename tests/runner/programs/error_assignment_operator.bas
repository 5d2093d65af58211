Dim row As String
row <> "x"                            ' expect error: expected '=', '&=', '+=', '-=', '\=', '*=', '/=' or '^=' after 'row', found '<>'
