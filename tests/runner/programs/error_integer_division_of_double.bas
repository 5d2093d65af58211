Print 7.5 \ 2                         ' expect error: no operator '\' for a Double and an Integer; it takes Integers (CInt converts a Double)
