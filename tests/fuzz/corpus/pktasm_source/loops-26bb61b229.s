Bm macro
i set 0
 while i<\1
 inform 0,"%d",i
i set i+1
 endw
 endm
 m 2
