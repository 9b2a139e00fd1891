s) : Error : Illegal value (256)
 dcb 256
