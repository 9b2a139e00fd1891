K dcb 1
 dsb 300
 dcb 2
