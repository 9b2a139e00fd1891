j mov r0,r1,lsx #2
 mov r0,r1,r2
 mov r0,r1,lsl x
 mov r0,r1,lsl #y
y equ 2
