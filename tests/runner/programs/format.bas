' Format(x, pattern): '0' a digit always shown, '#' a digit shown when
' there is one, ',' in the whole part separating thousands, '.' the point
' (left out when no digit follows it), '%' the value times 100, and any
' other text as it stands. Rounding is half away from zero on the
' Double's exact value. The expectations were worked out with Python's
' decimal module: format(Decimal(x).quantize(Decimal("0.01"),
' ROUND_HALF_UP), ",.2f") and the like, '#' places then dropped where they
' hold trailing zeros, by hand.
Print Format(1234567.891, "#,##0.00") ' expect: 1,234,567.89
Print Format(0.5, "#,##0.00")         ' expect: 0.50
Print Format(-1234.5, "#,##0.00")     ' expect: -1,234.50
Print Format(1e15, "#,##0.00")        ' expect: 1,000,000,000,000,000.00
Print Format(123456789, "#,#")        ' expect: 123,456,789
Print Format(12345.6789, "0")         ' expect: 12346
Print Format(7, "00000")              ' expect: 00007
Print Format(3.14159, "0.0000")       ' expect: 3.1416
Print Format(-1234.5678, "#,##0.000") ' expect: -1,234.568

' The exact value decides: 2.675 is stored a little below, 2.665 and
' 999.995 a little above, 1.005 below.
Print Format(2.675, "0.00") & " " & Format(2.665, "0.00")   ' expect: 2.67 2.67
Print Format(999.995, "#,##0.00") & " " & Format(1.005, "0.00")   ' expect: 1,000.00 1.00
Print Format(0.125, "0.00") & " " & Format(-0.125, "0.00")   ' expect: 0.13 -0.13
Print Format(0.5, "0") & " " & Format(1.5, "0") & " " & Format(-2.5, "0")   ' expect: 1 2 -3

' '#' shows no leading zero, and trailing zeros only where a '0' stands;
' a value that rounds to zero has no minus.
Print "[" & Format(0.5, "#.##") & "]"  ' expect: [.5]
Print "[" & Format(0, "#") & "]"       ' expect: []
Print "[" & Format(2.5, "#.##") & "]"  ' expect: [2.5]
Print "[" & Format(3, "#.##") & "]"    ' expect: [3]
Print "[" & Format(3, "0.0#") & "]"    ' expect: [3.0]
Print "[" & Format(-0.004, "0.00") & "]"   ' expect: [0.00]
Print "[" & Format(5e-324, "0.000") & "]"   ' expect: [0.000]

' Literal text around the digits, the minus before it all; '%'.
Print Format(-5, "$#,##0.00")         ' expect: -$5.00
Print Format(1234.5, "Total: #,##0.00 EUR")   ' expect: Total: 1,234.50 EUR
Print Format(0.125, "0.0%") & " " & Format(0.0005, "0.00%") & " " & Format(-0.25, "0%")   ' expect: 12.5% 0.05% -25%
Print Format(0.123456, "% 0.00")      ' expect: % 12.35

' Every digit of a large value, as Python's format(Decimal(1e300), ",.0f").
Print Format(1e300, "#,##0")          ' expect: 1,000,000,000,000,000,052,504,760,255,204,420,248,704,468,581,108,159,154,915,854,115,511,802,457,988,908,195,786,371,375,080,447,864,043,704,443,832,883,878,176,942,523,235,360,430,575,644,792,184,786,706,982,848,387,200,926,575,803,737,830,233,794,788,090,059,368,953,234,970,799,945,081,119,038,967,640,880,074,652,742,780,142,494,579,258,788,820,056,842,838,115,669,472,196,386,865,459,400,540,160

' Infinities and NaN are written as Print writes them, the text kept.
Print Format(1 / 0, "$#,##0.00") & " " & Format(-1 / 0, "0.0") & " " & Format(Sqrt(-1), "0%")   ' expect: $inf -inf nan%

' A property over a band of eighths, k / 8 for k from -2000 to 2000,
' whose exact value has three decimals (k * 125 thousandths): "0.00" must
' write the hundredths that Integer arithmetic rounds half away from zero.
Dim wrong As Integer
For k As Integer = -2000 To 2000
  Dim thousandths As Integer = Abs(k * 125)
  Dim hundredths As Integer = (thousandths + 5) \ 10
  Dim cents As String = Right("0" & (hundredths Mod 100), 2)
  Dim wanted As String = (hundredths \ 100) & "." & cents
  If k < 0 And hundredths > 0 Then wanted = "-" & wanted
  If Format(k / 8, "0.00") <> wanted Then
    wrong = wrong + 1
    Print k & ": " & Format(k / 8, "0.00") & " not " & wanted
  End If
Next
Print wrong & " of 4001 differ"       ' expect: 0 of 4001 differ

' A pattern held in a variable is read when the call runs: one Format
' cannot take raises InvalidArgumentException.
Dim pattern As String = "0.00;(0.00)"
Try
  Print Format(1, pattern)
Catch e As InvalidArgumentException
  Print "refused"                     ' expect: refused
End Try
pattern = "#,##0.0"
Print Format(2500, pattern)           ' expect: 2,500.0
pattern = "0E+0"
Print Format(2500, pattern)           ' expect raise: InvalidArgumentException
