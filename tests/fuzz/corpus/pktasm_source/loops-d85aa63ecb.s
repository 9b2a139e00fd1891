gn set 0
 rept 2
 rept 3
n set n+1
 endr
 if n>3
 inform 0,"big %d",n
 else
 inform 0,"small %d",n
 endif
 endr
