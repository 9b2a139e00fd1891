estart nolist
@loop equ 1
next nolist
 inform 0,"%d",def(@loop)
@loop equ 2
 inform 0,"%d",@loop
