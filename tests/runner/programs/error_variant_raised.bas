Dim v As Variant = New InvalidArgumentException
Raise v                               ' expect error: Raise takes an exception object, not a Variant
