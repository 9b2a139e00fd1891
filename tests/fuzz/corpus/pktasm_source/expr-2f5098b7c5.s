ASRC.S(2) : Error : Remainder by zero
