" dcb later
 dcw later+1
 dcd later,2
 dcb 'a',later
later
