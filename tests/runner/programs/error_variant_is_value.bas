Dim v As Variant = 3
Print v Is 3                          ' expect error: no operator 'Is' for a Variant and an Integer; store the Variant's value in a variable of its type first
