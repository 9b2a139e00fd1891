@ module
start nolist
@l equ 1
next nolist
 inform 0,"%d",def(@l)
 modend
after nolist
 inform 0,"%d",def(@l)
