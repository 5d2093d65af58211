Print "a byte-order mark is skipped"   ' expect: a byte-order mark is skipped
