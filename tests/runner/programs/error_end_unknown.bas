Print 1
End Banana                            ' expect error: 'End Banana' closes no block; no block is open
