' Input and StdIn.ReadLine read a line of standard input (reading_input.input
' beside this file) without its line end, LF or CR LF; StdIn.EOF tells
' that none is left, and then both give "". StdOut.Write writes without a
' line end, so what it writes goes before the next line printed. The
' lines worked out by hand from the input file.
StdOut.Write "Name? "
Dim name As String = Input
Print "Hello, " & name                ' expect: Name? Hello, Ann
Dim count As Integer
While Not StdIn.EOF
  Dim line As String = StdIn.ReadLine
  count += 1
  StdOut.Write(count)
  StdOut.Write ": "
  StdOut.WriteLine "[" & line & "]"
Wend
' expect: 1: [first]
' expect: 2: []
' expect: 3: [last, without a line end]
Print StdIn.EOF                       ' expect: True
Print StdIn.ReadLine = ""             ' expect: True
Print Input("more? ") = ""            ' expect: more? True
StdOut.Write "joined "
Print "to the next line"              ' expect: joined to the next line
' A Variant is written as Print would print it: a number, a String or a
' Boolean; an object in it raises.
Dim held As Variant = 12
StdOut.WriteLine held                 ' expect: 12
held = New Fraction(1, 2)
StdOut.WriteLine held                 ' expect raise: TypeMismatchException
