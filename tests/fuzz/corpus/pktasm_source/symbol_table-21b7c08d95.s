xstart
@loop equ 1
first equ @loop
next
@loop equ 2
second equ @loop
