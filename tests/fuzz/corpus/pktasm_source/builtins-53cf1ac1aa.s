yearly equ 1
counter set 2
user equ forward+1
