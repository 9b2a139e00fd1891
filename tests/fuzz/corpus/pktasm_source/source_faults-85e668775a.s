D) : Error : User pressed Break/Ctrl-C
