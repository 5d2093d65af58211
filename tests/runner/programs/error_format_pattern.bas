' Format's pattern has no exponent; a literal pattern is read before the run.
Print Format(1234.5, "0.00E+00")      ' expect error: Format cannot take the pattern "0.00E+00": an exponent ('E+00') is not supported; a pattern has the digit placeholders 0 and #, ',' (thousands), '.', '%' and literal text
