h* hardware.s - screen constants for the demo, read into demo.s by 'include'.

screen_width    equ 240
screen_height   equ 160
bytes_per_pixel equ 2
vram            equ $06000000           ; where the frame buffer starts
