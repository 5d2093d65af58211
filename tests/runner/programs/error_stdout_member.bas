' StdOut has Write and WriteLine; a misspelt one is named.
StdOut.Wirte "x"                      ' expect error: StdOut has no member 'Wirte'; StdOut has Write and WriteLine; did you mean 'Write'?
