' Rem is a statement of its own; a comment after a statement is ' or //.
Dim n As Integer = 1 Rem the count    ' expect error: 'Rem' begins a comment only at the start of a line; after a statement write ' or //
