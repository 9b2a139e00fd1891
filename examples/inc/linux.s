* linux.s - what the demo needs to run as a Linux program on an ARM machine or
* under qemu-arm: system call numbers (swi 0 with the number in r7) and the
* standard handles.

sys_exit        equ 1
sys_read        equ 3
sys_write       equ 4
sys_open        equ 5
sys_close       equ 6
stdout          equ 1
