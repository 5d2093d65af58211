Pritn "x"                            ' expect error: unknown statement 'Pritn'; did you mean 'Print'?
