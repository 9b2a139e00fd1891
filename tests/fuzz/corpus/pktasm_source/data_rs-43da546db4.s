) dcb 1,2,3
 rsset 40
field rw 1
