1\WORK\SRC\MAIN.S(12) : Error : R
\WORK\SRC\MAIN.S(12) : Error : F
