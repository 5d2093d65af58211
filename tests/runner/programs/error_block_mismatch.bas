While True
  Print 1
Next                                  ' expect error: expected 'Wend' for the 'While' of line 1, found 'Next'
