*start nolist
@l equ 1
