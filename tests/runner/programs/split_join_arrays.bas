' Split gives the fields that CountFields counts ("" is one empty field),
' Join puts them back; Array(...) makes an array of its arguments' type;
' arrays have Count, LastIndex, IndexOf, Pop and Sort. Each expectation
' computed by Python's str.split, str.join and sorted (key=str.lower for
' the language's String order).
Dim words() As String = Split("b,A,c,,a", ",")
Print words.Count & " " & words.LastIndex ' expect: 5 4
Print Join(words, "|")                ' expect: b|A|c||a
words.Sort
Print Join(words, "|")                ' expect: |A|a|b|c
' Equal Strings as the language compares them keep their order: A then a.
Print words.IndexOf("C") & " " & words.IndexOf("zz") ' expect: 4 -1
Print words.Pop & " " & words.Count   ' expect: c 4
Print Join(Split("a b  c"))           ' expect: a b  c
Print Split("").Count                 ' expect: 1
Print Split("abc", "abc").Count       ' expect: 2
Dim pair() As String = "x;y".Split(";")
Print pair(1)                         ' expect: y
Dim n() As Integer = Array(3, -1, 2, 2)
n.Sort
Print n(0) & " " & n(1) & " " & n(2) & " " & n(3) ' expect: -1 2 2 3
Print n.IndexOf(2)                    ' expect: 1
' Integers among Doubles are widened.
Dim d() As Double = Array(2.5, 1)
d.Sort
Print d(0) & " " & d(1)               ' expect: 1 2.5
Print d.IndexOf(1)                    ' expect: 0
Dim flags() As Boolean = Array(True, False)
flags.Sort
Print flags(0)                        ' expect: False
' Objects are found by identity, and Nil may stand among them.
Dim half As New Fraction(1, 2)
Dim f() As Fraction = Array(New Fraction(1, 2), half, Nil)
Print f.IndexOf(half) & " " & f.Count ' expect: 1 3
Print f.Pop Is Nil                    ' expect: True
' A Dictionary's keys, as Variants, sort when all are Strings or all
' numbers (Python: sorted(["pear", "Apple", "fig"], key=str.lower)).
Dim fruit As New Dictionary
fruit.Value("pear") = 1
fruit.Value("Apple") = 2
fruit.Value("fig") = 3
Dim keys() As Variant = fruit.Keys
keys.Sort
Dim sorted As String
For Each k As String In keys
  sorted &= k & " "
Next
Print "[" & sorted & "]"              ' expect: [Apple fig pear ]
Dim mixed() As Variant = fruit.Keys
mixed.Append(1)
Try
  mixed.Sort
Catch e As InvalidArgumentException
  Print e.Message                     ' expect: Sort: it orders Variants that all hold Strings or all hold numbers
End Try
Dim none() As Integer
Print none.Count & " " & none.LastIndex ' expect: 0 -1
Print none.Pop                        ' expect raise: OutOfBoundsException
