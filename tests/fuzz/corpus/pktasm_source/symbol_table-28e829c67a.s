=a equ b+1
c equ a*2
d equ c-a
b equ 3
