! dcb 1
 dsw 2
