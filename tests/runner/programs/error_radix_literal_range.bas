' A &h literal holds at most 32 bits (8 hex digits).
Print &h100000000                     ' expect error: Integer literal does not fit in 32 bits
