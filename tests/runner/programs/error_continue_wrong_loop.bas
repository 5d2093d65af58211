' Continue For needs a For around it, not only a While.
While True
  Continue For                        ' expect error: 'Continue For' outside a For loop
Wend
