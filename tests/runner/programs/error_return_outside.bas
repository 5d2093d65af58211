Return 1                              ' expect error: 'Return' outside a Sub or Function
