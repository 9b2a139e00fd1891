* thumb.s - Thumb routines called from ARM code: each is entered with bx at
* its address plus one (a literal) and returns with bx. They sum a table and
* find its largest entry, count the set bits of a word, store squares as
* halfwords and read them back, compute a factorial through recursive calls,
* and sum a table found with adr. Constants and addresses come from literal
* pools in both instruction sets.

        org     $10000

; thumb_call: calls the Thumb routine named by the parameter; r0-r3 carry
; its arguments and r0 its result
thumb_call      macro routine
        ldr     r12,=\1+1               ; bit 0 set: bx enters Thumb state
        mov     lr,pc                   ; pc reads 8 ahead: the return is after bx
        bx      r12
        endm

start   ldr     r0,=numbers
        mov     r1,#number_count
        thumb_call sum_words
        mov     r1,r0
        ldr     r0,=sum_text
        bl      show_signed

        ldr     r0,=numbers             ; the same pool word as before
        mov     r1,#number_count
        thumb_call largest
        mov     r1,r0
        ldr     r0,=largest_text
        bl      show_signed

        ldr     r0,=$F0F01234
        thumb_call bit_count
        mov     r1,r0
        ldr     r0,=bits_text
        bl      show_signed

        mov     r0,#10
        thumb_call square_sum
        mov     r1,r0
        ldr     r0,=squares_text
        bl      show_signed

        mov     r0,#12
        thumb_call factorial
        mov     r1,r0
        ldr     r0,=factorial_text
        bl      show_signed

        thumb_call table_sum
        mov     r1,r0
        ldr     r0,=weights_text
        bl      show_signed

        ldr     r1,=$FFFFFF00           ; a mvn, no pool word
        ldr     r0,=mask_text
        bl      show_hex_value
        ldr     r1,=$12345678
        ldr     r0,=word_text
        bl      show_hex_value

        mov     r0,#0
        b       exit
        ltorg                           ; the ARM code's pool

        code16

; sum_words: the sum of the r1 words at r0
sum_words
        mov     r2,r0
        mov     r0,#0
@next   ldmia   r2!,{r3}
        add     r0,r0,r3
        sub     r1,#1
        bne     @next
        bx      lr

; largest: the largest (signed) of the r1 words at r0
largest ldr     r2,[r0]
@next   ldr     r3,[r0]
        cmp     r3,r2
        bgt     @larger
@step   add     r0,#4
        sub     r1,#1
        bne     @next
        mov     r0,r2
        bx      lr
@larger mov     r2,r3
        b       @step

; bit_count: the number of bits set in r0, shifted out into the carry
bit_count
        mov     r1,#0
        mov     r2,#0
@bit    lsr     r0,r0,#1
        adc     r1,r2
        cmp     r0,#0
        bne     @bit
        mov     r0,r1
        bx      lr

; square_sum: stores 1*1 to r0*r0 as halfwords at squares, reads them back
; from the top and returns their sum less 1000
square_sum
        push    {r4-r6,lr}
        ldr     r1,=squares             ; Thumb pool words
        mov     r2,#0
@store  add     r3,r2,#1
        mov     r4,r3
        mul     r4,r3
        lsl     r5,r2,#1
        strh    r4,[r1,r5]
        add     r2,#1
        cmp     r2,r0
        blt     @store
        mov     r6,#0
@load   sub     r2,#1
        lsl     r5,r2,#1
        ldrh    r4,[r1,r5]
        add     r6,r6,r4
        cmp     r2,#0
        bne     @load
        ldr     r4,=1000
        sub     r0,r6,r4
        pop     {r4-r6}
        pop     {r3}
        bx      r3
        ltorg

; factorial: r0! through fact, which calls itself with bl and returns with
; pop into pc (Thumb to Thumb)
factorial
        push    {lr}
        bl      fact
        pop     {r3}
        bx      r3

fact    push    {r4,lr}
        mov     r4,r0
        mov     r0,#1
        cmp     r4,#1
        ble     @done
        sub     r0,r4,#1
        bl      fact
        mul     r0,r4
@done   pop     {r4,pc}

; table_sum: the sum of the words of weights, their count read pc-relative
table_sum
        adr     r1,weights
        ldr     r0,weight_count
        mov     r2,#0
@add    ldmia   r1!,{r3}
        add     r2,r2,r3
        sub     r0,#1
        bne     @add
        mov     r0,r2
        bx      lr
weights dcd     1,2,4,8,16,32,64,128,256
weight_count
        dcd     9

        code32

; show_signed: writes the string at r0, then r1 as a signed number, and ends the line
show_signed
        stmfd   sp!,{r4,lr}
        mov     r4,r1
        bl      print_string
        mov     r0,r4
        bl      print_signed
        bl      print_newline
        ldmfd   sp!,{r4,pc}

; show_hex_value: writes the string at r0, then r1 in hexadecimal, and ends the line
show_hex_value
        stmfd   sp!,{r4,lr}
        mov     r4,r1
        bl      print_string
        mov     r0,r4
        bl      print_hex
        bl      print_newline
        ldmfd   sp!,{r4,pc}

numbers dcd     5,-3,12,7,-20,40,1
numbers_end
number_count    equ (numbers_end-numbers)/4
squares dsw     16

sum_text        dcb "sum: ",0
largest_text    dcb "largest: ",0
bits_text       dcb "bits: ",0
squares_text    dcb "squares: ",0
factorial_text  dcb "factorial: ",0
weights_text    dcb "weights: ",0
mask_text       dcb "mask: ",0
word_text       dcb "word: ",0

        include "io.s"
        end     start
