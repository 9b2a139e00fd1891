Error : internal error (exp 7)
