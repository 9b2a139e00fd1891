{ opt c+
Start equ 1
START equ 2
 inform 0,"%d %d",Start,START
