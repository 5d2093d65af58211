' A ParamArray takes all the trailing arguments, so nothing follows it.
Sub Show(ParamArray xs() As Integer, label As String) ' expect error: a ParamArray is the last parameter
End Sub
