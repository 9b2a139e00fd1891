R* sort.s - sorts a table of signed words in place (insertion sort) and a
* table of bytes (by counting), printing each before and after in decimal.

        org     $10000

start   adr     r0,words
        mov     r1,#word_count
        bl      print_words
        adr     r0,words
        mov     r1,#word_count
        bl      insertion_sort
        adr     r0,words
        mov     r1,#word_count
        bl      print_words

        adrl    r0,bytes
        mov     r1,#byte_count
        bl      print_bytes
        adrl    r0,bytes
        mov     r1,#byte_count
        bl      counting_sort
        adrl    r0,bytes
        mov     r1,#byte_count
        bl      print_bytes
        mov     r0,#0
        b       exit

; insertion_sort: sorts the r1 signed words at r0 into ascending order
insertion_sort
        stmfd   sp!,{r4-r6,lr}
        mov     r2,#1                   ; i: a[0..i-1] is sorted
@outer  cmp     r2,r1
        bge     @done
        ldr     r3,[r0,r2,lsl #2]       ; key = a[i]
        sub     r4,r2,#1                ; j
@inner  cmp     r4,#0
        blt     @place
        ldr     r5,[r0,r4,lsl #2]
        cmp     r5,r3
        ble     @place
        add     r6,r4,#1
        str     r5,[r0,r6,lsl #2]       ; a[j+1] = a[j]
        sub     r4,r4,#1
        b       @inner
@place  add     r6,r4,#1
        str     r3,[r0,r6,lsl #2]
        add     r2,r2,#1
        b       @outer
@done   ldmfd   sp!,{r4-r6,pc}

; counting_sort: sorts the r1 unsigned bytes at r0, counting each value
; in a table of 256 words on the stack
count_bytes     equ 256*4
counting_sort
        stmfd   sp!,{r4,r5,lr}
        sub     sp,sp,#count_bytes
        mov     r2,#0
        mov     r3,#count_bytes
@clear  subs    r3,r3,#4
        strge   r2,[sp,r3]
        bgt     @clear
        mov     r3,r1                   ; count every byte
        mov     r4,r0
@count  subs    r3,r3,#1
        blt     @write
        ldrb    r2,[r4],#1
        ldr     r5,[sp,r2,lsl #2]
        add     r5,r5,#1
        str     r5,[sp,r2,lsl #2]
        b       @count
@write  mov     r2,#0                   ; value
@value  ldr     r5,[sp,r2,lsl #2]
@copy   subs    r5,r5,#1
        strgeb  r2,[r0],#1
        bge     @copy
        add     r2,r2,#1
        cmp     r2,#256
        blo     @value
        add     sp,sp,#count_bytes
        ldmfd   sp!,{r4,r5,pc}

; print_words: prints the r1 words at r0 as signed numbers on one line
print_words
        stmfd   sp!,{r4,r5,lr}
        mov     r4,r0
        mov     r5,r1
@next   ldr     r0,[r4],#4
        bl      print_signed
        subs    r5,r5,#1
        blne    print_space
        bne     @next
        bl      print_newline
        ldmfd   sp!,{r4,r5,pc}

; print_bytes: prints the r1 bytes at r0 as unsigned numbers on one line
print_bytes
        stmfd   sp!,{r4,r5,lr}
        mov     r4,r0
        mov     r5,r1
@next   ldrb    r0,[r4],#1
        bl      print_unsigned
        subs    r5,r5,#1
        blne    print_space
        bne     @next
        bl      print_newline
        ldmfd   sp!,{r4,r5,pc}

words   dcd     503,87,512,-61,908,170,897,275,653,426,154,509,612,677,765,703
        dcd     0,-5,$80000000,$7FFFFFFF,87,-1,1
words_end
word_count      equ (words_end-words)/4

bytes   dcb     200,3,255,0,17,3,128,64,99,1,254,3,0,77
bytes_end
byte_count      equ bytes_end-bytes

        include "io.s"
        end     start
