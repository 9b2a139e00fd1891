V\WORK\SRC\MAIN.S(12) : Error : User pressed Break/Ctrl-C
