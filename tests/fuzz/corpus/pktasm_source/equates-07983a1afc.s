H pusho
 opt l.
 popo
start nolist
@x equ 1
.y equ 2
next nolist
 inform 0,"%d %d",def(@x),def(.y)
