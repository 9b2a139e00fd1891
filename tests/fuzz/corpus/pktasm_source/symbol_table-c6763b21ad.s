b opt s+
a equ b
b equ 1
