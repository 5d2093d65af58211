' A Dictionary maps keys to values: New Dictionary, d.Value(key) read and
' assigned, HasKey, Remove, Count and Keys. The expectations are worked
' out by hand from the rules in tools/runner/README.md (keys in the order
' first stored; Strings in any letter case, keeping their first spelling;
' Integer and Double keys by value).
Dim d As New Dictionary
Print d.Count                              ' expect: 0
d.Value("pear") = 3
d.Value("fig") = 1
d.Value("apple") = 7
Print d.Count                              ' expect: 3
Print d.Value("fig") + d.Value("apple")    ' expect: 8

' Keys in the order they were first stored; a new value keeps the place.
d.Value("pear") = 30
For Each k As String In d.Keys
  Print k & "=" & d.Value(k)
  ' expect: pear=30
  ' expect: fig=1
  ' expect: apple=7
Next

' Letter case: one key, spelt as first stored, its value the last stored.
d.Value("FIG") = 2
d.Value("Fig") += 10
Print d.Count                              ' expect: 3
Print d.HasKey("fIG") & " " & d.Value("fig")   ' expect: True 12
Dim spelt() As Variant = d.Keys
Dim first As String = spelt(1)
Print first                                ' expect: fig

' Only ASCII letters fold: these bytes are other keys.
d.Value("é") = 1
d.Value("É") = 2
d.Value("fig ") = 3
Print d.Count                              ' expect: 6

' Remove takes the key out; stored again, it goes to the end.
d.Remove("PEAR")
Print d.HasKey("pear") & " " & d.Count     ' expect: False 5
d.Value("pear") = 4
Dim order As String
For Each k As String In d.Keys
  order = order & k & ","
Next
Print order                                ' expect: fig,apple,é,É,fig ,pear,

' Integer and Double keys match by value (1 = 1.0, 0 = -0.0); the key
' keeps the number it was first stored with.
Dim n As New Dictionary
n.Value(1) = "one"
n.Value(1.0) = "one again"
n.Value(-0.0) = "zero"
n.Value(0) = "zero again"
n.Value(0.5) = "half"
n.Value(2147483647) = "top"
n.Value(2147483647.0) = "top again"
n.Value(2147483648.0) = "past the top"
Print n.Count                              ' expect: 5
For Each k As Variant In n.Keys
  Print CStr(k) & ": " & n.Value(k)
  ' expect: 1: one again
  ' expect: -0: zero again
  ' expect: 0.5: half
  ' expect: 2147483647: top again
  ' expect: 2147483648: past the top
Next
Print n.HasKey(2) & " " & n.HasKey(0.5) & " " & n.HasKey(1.0000000000000002)
' expect: False True False

' Keys of different kinds never match: the String "1", the Integer 1, True.
Dim m As New Dictionary
m.Value("1") = "text"
m.Value(1) = "number"
m.Value(True) = "yes"
m.Value(False) = "no"
Print m.Count & " " & m.Value("1") & " " & m.Value(1) & " " & m.Value(True)
' expect: 4 text number yes

' The empty String is a key like another.
m.Value("") = "empty"
Print m.HasKey("") & " " & m.Value("")     ' expect: True empty

' A Dictionary is a reference: a second name or a parameter is the same.
Sub AddOne(x As Dictionary, key As String)
  If x.HasKey(key) Then
    x.Value(key) = x.Value(key) + 1
  Else
    x.Value(key) = 1
  End If
End Sub
Dim same As Dictionary = d
AddOne(same, "kiwi")
AddOne(d, "KIWI")
Print d.Value("kiwi") & " " & same.Count   ' expect: 2 7
Print same Is d                            ' expect: True
Print (New Dictionary) Is d                ' expect: False

' A Dictionary variable is Nil until given one.
Dim none As Dictionary
Print none Is Nil                          ' expect: True
none = New Dictionary
Print none = Nil                           ' expect: False
none = Nil
Print none Is Nil                          ' expect: True

' Many keys: each of 10000 numbers counted twice, then every odd one
' removed; what is left is the even ones, in order (5000 keys, the first
' 0 and the last 9998; their sum 2 * (0 + 1 + ... + 4999) = 24995000).
Dim many As New Dictionary
For round As Integer = 1 To 2
  For i As Integer = 0 To 9999
    If many.HasKey("k" & i) Then
      many.Value("K" & i) = many.Value("k" & i) + 1
    Else
      many.Value("k" & i) = 1
    End If
  Next
Next
For i As Integer = 1 To 9999 Step 2
  many.Remove("k" & i)
Next
Dim keys() As Variant = many.Keys
Dim total As Integer
Dim counts As Integer
For Each k As String In keys
  total = total + CInt(Val(Mid(k, 2)))
  counts = counts + many.Value(k)
Next
Print many.Count & " " & keys(0) & " " & keys(keys.Ubound)   ' expect: 5000 k0 k9998
Print total & " " & counts                 ' expect: 24995000 10000

' Emptied and used again.
For Each k As String In many.Keys
  many.Remove(k)
Next
Print many.Count                           ' expect: 0
many.Value("again") = 1
keys = many.Keys
Print keys(0) & " " & many.Count           ' expect: again 1

' The Dictionary and the key are read before the value: a value that
' changes the key's variable stores under the key as it was.
Dim key As String = "first"
Function Shift() As Integer
  key = "second"
  Return 1
End Function
Dim stored As New Dictionary
stored.Value(key) = Shift()
Print stored.HasKey("first") & " " & stored.HasKey("second")   ' expect: True False
stored.Value(key) = 5
key = "second"
stored.Value(key) += Shift()
Print stored.Value("second") & " " & stored.Count   ' expect: 6 2
