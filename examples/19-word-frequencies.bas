// Word frequencies: the words of a text (standard input, or the sample
// below when there is none) counted in a Dictionary, sorted by
// count (then alphabetically), and the ten most frequent printed with
// their share of all the words, exactly as a Fraction and rounded as a
// percentage by Format. A word is a run of ASCII letters, in any letter case (the
// Dictionary's keys match so; each word is lowered first so that it
// prints as the others do). The check counts the words a second way: the
// text with every other byte made a blank, cut into fields with
// CountFields and NthField, each field compared with the ten words; each
// percentage is worked out again in Integer arithmetic; and the shares of
// all the words must add to 1.
//
// The tour gives it the sample on standard input
// (19-word-frequencies.input, the same text). The expectations were
// computed by Python on that text:
// re.findall('[a-z]+', text.lower()) gives 107 words, 47 of them
// distinct; collections.Counter, sorted by (-count, word), gives the ten
// below; each share is fractions.Fraction(count, 107), and each percentage
// Decimal(count) * 100 / 107 rounded half up to one place.

Function Sample() As String
  Dim lf As String = Chr(10)
  Dim s As String
  s = s & "A fraction is a pair of whole numbers, the numerator over the denominator." & lf
  s = s & "The numerator counts the parts and the denominator names them: three" & lf
  s = s & "quarters is three parts, each a quarter of the whole. Two fractions are the" & lf
  s = s & "same number when the numerator of each times the denominator of the other" & lf
  s = s & "gives the same product. A digest is a short name for a long message: the" & lf
  s = s & "same message always gives the same digest, and a message changed in one" & lf
  s = s & "place gives another digest. The whole of a message goes into its digest," & lf
  s = s & "part by part, and the digest of the parts is the digest of the whole." & lf
  Return s
End Function

Function IsLetter(c As String) As Boolean
  Dim code As Integer = Asc(Lowercase(c))
  Return code >= Asc("a") And code <= Asc("z")
End Function

// Each word of text counted: its count in counts, under the word lowered.
Function CountWords(text As String) As Dictionary
  Dim counts As New Dictionary
  Dim word As String = ""
  For i As Integer = 1 To Len(text) + 1
    Dim c As String = Mid(text, i, 1)        // "" past the end ends a word
    If c <> "" And IsLetter(c) Then
      word = word & c
    ElseIf word <> "" Then
      word = Lowercase(word)
      If counts.HasKey(word) Then
        counts.Value(word) = counts.Value(word) + 1
      Else
        counts.Value(word) = 1
      End If
      word = ""
    End If
  Next
  Return counts
End Function

// The percentage of part in whole, rounded half up to one decimal place,
// in Integer arithmetic (the check's own route): tenths = (2000 part +
// whole) \ (2 whole).
Function Percentage(part As Integer, whole As Integer) As String
  Dim tenths As Integer = (2000 * part + whole) \ (2 * whole)
  Return (tenths \ 10) & "." & (tenths Mod 10) & "%"
End Function

// Every line of standard input, each with a line feed after it.
Function ReadAll() As String
  Dim s As String
  While Not StdIn.EOF
    s = s & StdIn.ReadLine & Chr(10)
  Wend
  Return s
End Function

Dim text As String
If StdIn.EOF Then text = Sample() Else text = ReadAll()
Dim counts As Dictionary = CountWords(text)

// The words and their counts, sorted by count, most first, then by word.
Dim words() As String
Dim times() As Integer
Dim total As Integer = 0
For Each w As String In counts.Keys
  Dim n As Integer = counts.Value(w)
  total = total + n
  Dim at As Integer = words.Ubound + 1
  While at > 0
    If times(at - 1) > n Or (times(at - 1) = n And words(at - 1) < w) Then Exit While
    at = at - 1
  Wend
  words.Insert(at, w)
  times.Insert(at, n)
Next
Print total & " words, " & counts.Count & " of them distinct"   ' expect: 107 words, 47 of them distinct

Dim shown As Integer = 10                  // or all, when there are fewer
If words.Ubound + 1 < shown Then shown = words.Ubound + 1
For i As Integer = 0 To shown - 1
  Dim share As New Fraction(times(i), total)
  Print words(i) & " " & times(i) & " " & share.Str2 & " " & Format(times(i) / total, "0.0%")
  ' expect: the 18 18/107 16.8%
  ' expect: a 8 8/107 7.5%
  ' expect: of 7 7/107 6.5%
  ' expect: digest 6 6/107 5.6%
  ' expect: is 4 4/107 3.7%
  ' expect: message 4 4/107 3.7%
  ' expect: same 4 4/107 3.7%
  ' expect: whole 4 4/107 3.7%
  ' expect: and 3 3/107 2.8%
  ' expect: denominator 3 3/107 2.8%
Next

// The check: the text with every byte but a letter made a blank, lowered,
// and cut into fields at each blank; the non-empty fields are the words.
Dim blanked As String = ""
For i As Integer = 1 To Len(text)
  Dim c As String = Mid(text, i, 1)
  If IsLetter(c) Then blanked = blanked & Lowercase(c) Else blanked = blanked & " "
Next
Dim recount(shown - 1) As Integer
Dim fields As Integer = 0
For f As Integer = 1 To CountFields(blanked, " ")
  Dim field As String = NthField(blanked, " ", f)
  If field <> "" Then
    fields = fields + 1
    For i As Integer = 0 To shown - 1
      If StrComp(field, words(i), 0) = 0 Then recount(i) = recount(i) + 1
    Next
  End If
Next
Dim disagree As String = ""
If fields <> total Then disagree = fields & " fields, not " & total & " words"
For i As Integer = 0 To shown - 1
  If disagree = "" And recount(i) <> times(i) Then
    disagree = "'" & words(i) & "' is " & recount(i) & " fields, not " & times(i)
  End If
Next
// Shares of the whole must add to 1 over all the words.
Dim sum As New Fraction(0)
For i As Integer = 0 To words.Ubound
  sum = sum + New Fraction(times(i), total)
Next
If disagree = "" And total > 0 And sum <> 1 Then disagree = "the shares add to " & sum.Str2
For i As Integer = 0 To shown - 1
  Dim formatted As String = Format(times(i) / total, "0.0%")
  If disagree = "" And formatted <> Percentage(times(i), total) Then
    disagree = "'" & words(i) & "' is " & formatted & " by Format, " & Percentage(times(i), total) & " by Integers"
  End If
Next
If disagree = "" And total = 0 Then
  Print "check: no words to count"
ElseIf disagree = "" Then
  Print "check: the " & fields & " fields agree with the counts, the shares add to 1, the percentages agree"
  ' expect: check: the 107 fields agree with the counts, the shares add to 1, the percentages agree
Else
  Print "check FAILED: " & disagree
End If
