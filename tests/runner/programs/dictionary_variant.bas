' A Variant holds any value; an operator on it works as on a value of the
' type it holds, and where a typed value is needed it converts to that
' type if a variable of that type could hold the value, else raises
' TypeMismatchException. A Dictionary's keys and values are Variants. The
' expectations are worked out by hand from the rules in
' tools/runner/README.md; the wrapped sum and the quotients also by Python
' ((2147483647 + 1 + 2**31) % 2**32 - 2**31 == -2147483648, 7 / 2 == 3.5,
' -7 // 2 truncated toward zero is -3).

' What a Variant's value raises, with its message, or "ok" when it
' converts. (The messages are the runner's, as tools/runner/README.md
' words them.)
Function Attempt(k As Integer) As String
  Dim v As Variant
  Dim d As New Dictionary
  Dim ints(1) As Integer
  Try
    Select Case k
    Case 1
      v = 2.5
      Dim n As Integer = v                 ' a Double is no Integer
    Case 2
      v = "7"
      Dim n As Integer = v                 ' nor is a String
    Case 3
      v = "ab"
      v = v + 1                            ' String + number, as typed code
    Case 4
      v = True
      v = v + 1
    Case 5
      v = New Fraction(1, 2)
      Print v                              ' an object has no text
    Case 6
      v = New Fraction(1, 2)
      Dim m As MD5Digest = v               ' an object of another class
    Case 7
      v = ints
      Dim r() As Double = v                ' an array of another type
    Case 8
      d.Value(1) = "one"
      For Each s As String In d.Keys       ' the key is an Integer
        Print s
      Next
    Case 9
      Print d.Value("absent")
    Case 10
      d.Remove("absent")
    Case 11
      d.Value(0.0 / 0.0) = 1               ' NaN equals nothing: no key
    Case 12
      d.Value(ints) = 1                    ' arrays are never compared
    Case 13
      v = 1
      Print v \ 0
    Case 14
      v = "x"
      Print v < 1
    Case 15
      v = Nil
      Print "" & v
    Case 16
      v = 1
      If v Then
        Print "never"
      End If
    Case 17
      v = ints
      Print CStr(v)
    Case 18
      v = "12"
      Print Str(v)                         ' Str takes numbers only
    Case 19
      v = True
      Print CDbl(v)
    End Select
    Return "ok"
  Catch e As TypeMismatchException
    Return "TypeMismatchException: " & e.Message
  Catch e As KeyNotFoundException
    Return "KeyNotFoundException: " & e.Message
  Catch e As InvalidArgumentException
    Return "InvalidArgumentException: " & e.Message
  Catch e As DivideByZeroException
    Return "DivideByZeroException: " & e.Message
  End Try
End Function

For k As Integer = 1 To 19
  Print k & " " & Attempt(k)
  ' expect: 1 TypeMismatchException: the Variant holds a Double, not an Integer
  ' expect: 2 TypeMismatchException: the Variant holds a String, not an Integer
  ' expect: 3 TypeMismatchException: no operator '+' for a String and an Integer, which the Variant holds
  ' expect: 4 TypeMismatchException: no operator '+' for a Boolean and an Integer, which the Variant holds
  ' expect: 5 TypeMismatchException: cannot print a Fraction, which a Variant holds
  ' expect: 6 TypeMismatchException: the Variant holds a Fraction, not an MD5Digest
  ' expect: 7 TypeMismatchException: the Variant holds an array of Integer, not an array of Double
  ' expect: 8 TypeMismatchException: the Variant holds an Integer, not a String
  ' expect: 9 KeyNotFoundException: the Dictionary has no key "absent"
  ' expect: 10 KeyNotFoundException: the Dictionary has no key "absent"
  ' expect: 11 InvalidArgumentException: NaN is no key: it equals no value, itself included
  ' expect: 12 InvalidArgumentException: an array is no key: arrays are not compared
  ' expect: 13 DivideByZeroException: Integer division by zero
  ' expect: 14 TypeMismatchException: no operator '<' for a String and an Integer, which the Variant holds
  ' expect: 15 TypeMismatchException: no operator '&' for a String and Nil, which the Variant holds
  ' expect: 16 TypeMismatchException: the Variant holds an Integer, not a Boolean
  ' expect: 17 TypeMismatchException: CStr: the Variant holds no number, String or Boolean
  ' expect: 18 TypeMismatchException: Str: the Variant holds no number
  ' expect: 19 TypeMismatchException: CDbl: the Variant holds no number or String
Next

' Integers: the operators of Integers, wrapping; / gives a Double.
Dim v As Variant = 7
Print v + 1 & " " & v - 10 & " " & v * 3   ' expect: 8 -3 21
Print v / 2 & " " & v \ 2 & " " & -v \ 2 & " " & v Mod 3   ' expect: 3.5 3 -3 1
v = 2147483647
Print v + 1                                ' expect: -2147483648
Print -v & " " & (v And 255) & " " & (Not v)   ' expect: -2147483647 255 -2147483648

' Doubles, and Integers beside them.
v = 2.5
Print v + 1 & " " & v * 2 & " " & -v       ' expect: 3.5 5 -2.5
Dim x As Double = v
Print x                                    ' expect: 2.5
v = 3
x = v                                      ' an Integer widened for a Double
Print x / 2                                ' expect: 1.5
Print (v = 3.0) & " " & (v < 3.5) & " " & (v >= 4)   ' expect: True True False

' Strings: + joins, comparisons as the language's (letters in any case).
v = "ab"
Print v + "c" & " " & v & 1                ' expect: abc ab1
Print (v = "AB") & " " & (v < "b") & " " & (v > "B")   ' expect: True True False

' = and <> of values of kinds that never compare: unequal, not raising.
v = "1"
Print (v = 1) & " " & (v <> 1) & " " & (v = True) & " " & (v = Nil)
' expect: False True False False

' Booleans: And and Or skip their right side as on Booleans.
Function Loud() As Boolean
  Print "evaluated"
  Return True
End Function
v = False
Print v And Loud()                         ' expect: False
Print v Or Loud()
' expect: evaluated
' expect: True
v = True
If v Then
  Print "taken"                            ' expect: taken
End If
Print Not v                                ' expect: False

' Objects: by reference, converted back to their class.
Dim half As New Fraction(1, 2)
v = half
Dim f As Fraction = v
Print f.Str2 & " " & (v Is half) & " " & (v IsA Fraction)   ' expect: 1/2 True True
Print v = half                             ' expect: True
v = New Fraction(1, 2)
Print v = half                             ' expect: False
v = Nil
Dim g As Fraction = v                      ' Nil goes into any class
Print (g Is Nil) & " " & (v Is Nil) & " " & (v IsA Fraction)   ' expect: True True False

' Is on a Variant: the same object, Dictionary or array, or both Nil; a
' number is never Nil.
v = 5
Print (v Is Nil) & " " & (v Is half)       ' expect: False False
Dim nums(1) As Integer
Dim same As Variant = nums
Dim other As Variant = nums
Print (same Is other) & " " & (same = other)   ' expect: True True
Dim copies(1) As Integer
other = copies
Print (same Is other) & " " & (same = other)   ' expect: False False

' Arrays and Dictionaries in a Variant are the same array or Dictionary.
Dim ints(2) As Integer
v = ints
Dim back() As Integer = v
back(1) = 5
Print ints(1)                              ' expect: 5
Dim d As New Dictionary
v = d
Dim e As Dictionary = v
e.Value("x") = 1
Print d.Count                              ' expect: 1

' Procedures take and give Variants; CStr gives a Variant's text.
Function Twice(a As Variant) As Variant
  Return a + a
End Function
Print Twice(21) & " " & Twice(1.25) & " " & Twice("ab")   ' expect: 42 2.5 abab
Print CStr(Twice(2)) & "!"                 ' expect: 4!
' Str and CDbl take a Variant as they take its value's type: CDbl of
' "2.5e1" reads it as Val does (25), and 25 + 0.5 = 25.5.
Print Str(Twice(0.25)) & " " & CDbl(Twice(3)) / 4 & " " & CDbl("2.5e1") + 0.5
' expect: 0.5 1.5 25.5
Dim text As Variant = "2.5e1"
Print CDbl(text) + 0.5                     ' expect: 25.5
Dim twenty As Integer = Twice(10)
Print twenty + 1                           ' expect: 21

' A ByRef Variant takes its new value back; each argument for a
' ParamArray of Integers converts as it is passed (3 + 4 + 5 = 12).
Sub Bump(ByRef x As Variant)
  x = x + 1
End Sub
Dim bumped As Variant = 41
Bump(bumped)
Print bumped                               ' expect: 42
Function Total(ParamArray xs() As Integer) As Integer
  Dim sum As Integer
  For Each x As Integer In xs
    sum = sum + x
  Next
  Return sum
End Function
Dim four As Variant = 4
Print Total(3, four, 5)                    ' expect: 12

' Select Case compares a Variant as its value's type.
Dim picks As New Dictionary
picks.Value(1) = 2
picks.Value(2) = "two"
picks.Value(3) = 2.5
For Each k As Variant In picks.Keys
  Select Case picks.Value(k)
  Case 2
    Print "the Integer 2"
  Case "TWO"
    Print "the String two"
  Case Is > 2
    Print "above 2"
  End Select
  ' expect: the Integer 2
  ' expect: the String two
  ' expect: above 2
Next

' Objects are keys by reference: two equal Fractions are two keys.
Dim byObject As New Dictionary
byObject.Value(half) = "half"
byObject.Value(New Fraction(1, 2)) = "another half"
byObject.Value(half) = "the first half"
byObject.Value(Nil) = "nothing"
Print byObject.Count & " " & byObject.Value(half) & " " & byObject.Value(Nil)
' expect: 3 the first half nothing

' Values of any type side by side; counting with the value + 1.
Dim mixed As New Dictionary
mixed.Value("n") = 0
For i As Integer = 1 To 5
  mixed.Value("n") = mixed.Value("n") + i
Next
mixed.Value("n") += 100
mixed.Value("list") = ints
mixed.Value("sub") = d
Dim inner As Dictionary = mixed.Value("sub")
Print mixed.Value("n") & " " & inner.Value("x")   ' expect: 115 1

' A Nil Dictionary raises NilObjectException at its members.
Dim missing As Dictionary
Print missing.Count                        ' expect raise: NilObjectException
