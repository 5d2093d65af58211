For i As Integer = 1 To 3             ' expect error: 'For' without 'Next'
  Print i
