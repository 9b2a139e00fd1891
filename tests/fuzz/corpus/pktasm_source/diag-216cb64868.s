G(COMMAND LINE) : Error : E
(COMMAND LINE) : Fatal error : F
