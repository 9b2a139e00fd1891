Z dcb 5
 dcb x
 dcb y
 dcd nowhere
x equ 300
y equ -129
