fError : internal error (exp 7)
