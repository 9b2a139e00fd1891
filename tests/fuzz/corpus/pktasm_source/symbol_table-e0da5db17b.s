'start
@x equ 1
named equ 5
y equ @x
