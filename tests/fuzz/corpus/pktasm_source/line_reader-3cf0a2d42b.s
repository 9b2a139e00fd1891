$(3) : Error : No closing quote on string
 dcb 1,2,'x
