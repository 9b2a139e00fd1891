o* blocks.s - block transfers: a copy four words at a time, an overlapping
* move done backwards, where each addressing mode puts the registers, stacks
* of the four kinds pushed and popped, and recursion on the full descending
* stack.

        org     $10000

start   bl      copy_text
        bl      move_backwards
        bl      layouts
        bl      stacks
        bl      recursion
        mov     r0,#0
        b       exit

; copy_words: copies r2 bytes (a multiple of 16) from r1 to r0
copy_words
        stmfd   sp!,{r4-r7}
@block  ldmia   r1!,{r4-r7}
        stmia   r0!,{r4-r7}
        subs    r2,r2,#16
        bgt     @block
        ldmfd   sp!,{r4-r7}
        mov     pc,lr

copy_text
        stmfd   sp!,{lr}
        adrl    r0,buffer
        adrl    r1,message
        mov     r2,#message_size
        bl      copy_words
        adrl    r0,buffer
        bl      print_string
        ldmfd   sp!,{pc}

; move_backwards: moves the first 24 bytes of the buffer up by 8 bytes,
; from the top down so that the overlap is read before it is written
move_backwards
        stmfd   sp!,{r4,r5,lr}
        adrl    r0,buffer+32            ; end of the destination
        adrl    r1,buffer+24            ; end of the source
        mov     r2,#3
@pair   ldmdb   r1!,{r4,r5}
        stmdb   r0!,{r4,r5}
        subs    r2,r2,#1
        bne     @pair
        adrl    r0,buffer
        bl      print_string
        ldmfd   sp!,{r4,r5,pc}

; layouts: stores r0-r3 = 1 to 4 with each of ia, ib, da and db in the
; middle of a cleared area and prints the area and how far the base moved
layouts stmfd   sp!,{r4-r6,lr}
        adrl    r4,area+area_middle
        mov     r5,#0
@mode   bl      clear_area
        mov     r0,#1
        mov     r1,#2
        mov     r2,#3
        mov     r3,#4
        mov     r6,r4
        add     pc,pc,r5,lsl #3         ; two instructions for each mode
        nop
        stmia   r6!,{r0-r3}
        b       @show
        stmib   r6!,{r3,r1-r2,r0,r1}    ; any order, repeats allowed: still r0-r3
        b       @show
        stmda   r6!,{r0-r3}
        b       @show
        stmdb   r6!,{r0-r3}
@show   bl      show_area
        bl      print_space
        sub     r0,r6,r4
        bl      print_signed
        bl      print_newline
        add     r5,r5,#1
        cmp     r5,#4
        blt     @mode
        ldmfd   sp!,{r4-r6,pc}

clear_area
        adrl    r0,area
        mov     r1,#0
        mov     r2,#0
        mov     r3,#0
        mov     r12,#0
        stmia   r0!,{r1-r3}
        stmia   r0!,{r1-r3}
        stmia   r0,{r1-r3,r12}
        mov     pc,lr

show_area
        stmfd   sp!,{r4,r5,lr}
        adrl    r4,area
        mov     r5,#area_words
@word   ldr     r0,[r4],#4
        bl      show_unsigned
        subs    r5,r5,#1
        bne     @word
        ldmfd   sp!,{r4,r5,pc}

show_unsigned
        stmfd   sp!,{r0,lr}
        bl      print_space
        ldmfd   sp!,{r0,lr}
        b       print_unsigned

; stacks: on each kind of stack pushes 1, 2 and 3 together and 4 alone, then
; pops 4 first and the rest after it, printing them in the order popped
stacks  stmfd   sp!,{r4-r8,lr}
        adrl    r4,area+area_middle
        bl      set_registers           ; full descending
        stmfd   r7!,{r1-r3}
        stmfd   r7!,{r8}
        ldmfd   r7!,{r0}
        ldmfd   r7!,{r5,r6,r8}
        bl      show_popped
        bl      set_registers           ; empty descending
        stmed   r7!,{r1-r3}
        stmed   r7!,{r8}
        ldmed   r7!,{r0}
        ldmed   r7!,{r5,r6,r8}
        bl      show_popped
        bl      set_registers           ; full ascending
        stmfa   r7!,{r1-r3}
        stmfa   r7!,{r8}
        ldmfa   r7!,{r0}
        ldmfa   r7!,{r5,r6,r8}
        bl      show_popped
        bl      set_registers           ; empty ascending
        stmea   r7!,{r1-r3}
        stmea   r7!,{r8}
        ldmea   r7!,{r0}
        ldmea   r7!,{r5,r6,r8}
        bl      show_popped
        ldmfd   sp!,{r4-r8,pc}

set_registers
        mov     r1,#1
        mov     r2,#2
        mov     r3,#3
        mov     r8,#4
        mov     r7,r4                   ; the stack pointer starts at the base
        mov     pc,lr

; show_popped: writes r0, r5, r6 and r8, then '=' when r7 is back at r4
show_popped
        stmfd   sp!,{lr}
        bl      show_unsigned
        mov     r0,r5
        bl      show_unsigned
        mov     r0,r6
        bl      show_unsigned
        mov     r0,r8
        bl      show_unsigned
        bl      print_space
        cmp     r7,r4
        moveq   r0,#'='
        movne   r0,#'!'
        bl      print_char
        bl      print_newline
        ldmfd   sp!,{pc}

; recursion: fib(n) for n = 0 to 20, each by the doubly recursive definition
recursion
        stmfd   sp!,{r4,lr}
        mov     r4,#0
@next   mov     r0,r4
        bl      fib
        bl      print_unsigned
        cmp     r4,#20
        blne    print_space
        add     r4,r4,#1
        cmp     r4,#20
        ble     @next
        bl      print_newline
        ldmfd   sp!,{r4,pc}

; fib: r0 = fib(r0)
fib     cmp     r0,#2
        movlo   pc,lr                   ; fib(0) = 0, fib(1) = 1
        stmfd   sp!,{r4,r5,lr}
        mov     r4,r0
        sub     r0,r4,#1
        bl      fib
        mov     r5,r0
        sub     r0,r4,#2
        bl      fib
        add     r0,r0,r5
        ldmfd   sp!,{r4,r5,pc}

message         dcb "copied four words at a time: 16 bytes a block.",10,0
message_end
message_size    equ (message_end-message+15)/16*16

area_words      equ 10
area_middle     equ 5*4                 ; room for four words on either side
area            dsd area_words
buffer          dsb message_size

        include "io.s"
        end     start
