l\WORK\SRC\MAIN.S(12) : Warning : Odd 5
