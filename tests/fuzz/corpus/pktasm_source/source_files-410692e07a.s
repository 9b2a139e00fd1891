.(1) : Error : Could not open file 'nope.s'
 one
