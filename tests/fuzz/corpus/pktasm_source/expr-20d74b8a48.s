|SRC.S(1) : Error : Division by zero
