}m macro
 rept 0
 rept 2
 bogus
 endr
 endr
 inform 0,"after"
 endm
 m
