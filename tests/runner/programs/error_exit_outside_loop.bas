Exit For                              ' expect error: 'Exit For' outside a For loop
