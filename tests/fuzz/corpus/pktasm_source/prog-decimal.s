~* decimal.s - prints numbers in decimal: a table of unsigned and signed
* values, then factorials computed with mul, then a sum made with mla.

        org     $10000

start   adrl    r0,unsigned_title
        bl      print_string
        adrl    r0,unsigned_table
        mov     r1,#unsigned_count
        adr     r2,print_unsigned_item
        bl      for_each_word

        adrl    r0,signed_title
        bl      print_string
        adrl    r0,signed_table
        mov     r1,#signed_count
        adr     r2,print_signed_item
        bl      for_each_word

        bl      factorials
        bl      weighted_sum
        mov     r0,#0
        b       exit

; for_each_word: calls the routine at r2 with each of the r1 words at r0
for_each_word
        stmfd   sp!,{r4-r6,lr}
        mov     r4,r0
        mov     r5,r1
        mov     r6,r2
@next   subs    r5,r5,#1
        bmi     @done
        ldr     r0,[r4],#4
        mov     lr,pc           ; pc reads two instructions ahead: the return
        mov     pc,r6           ; comes back to the branch below
        b       @next
@done   bl      print_newline
        ldmfd   sp!,{r4-r6,pc}

print_unsigned_item
        stmfd   sp!,{r0,lr}
        bl      print_space
        ldmfd   sp!,{r0,lr}
        b       print_unsigned

print_signed_item
        stmfd   sp!,{r0,lr}
        bl      print_space
        ldmfd   sp!,{r0,lr}
        b       print_signed

; factorials: prints n! for n = 1 to 12, the last that fits in 32 bits
factorial_last  equ 12
factorials
        stmfd   sp!,{r4,r5,lr}
        adrl    r0,factorial_title
        bl      print_string
        mov     r4,#1           ; n
        mov     r5,#1           ; n!
@loop   mul     r5,r4,r5
        bl      print_space
        mov     r0,r5
        bl      print_unsigned
        add     r4,r4,#1
        cmp     r4,#factorial_last
        ble     @loop
        bl      print_newline
        ldmfd   sp!,{r4,r5,pc}

; weighted_sum: the sum of i*i for i = 1 to 100, by mla
weighted_sum
        stmfd   sp!,{r4,r5,lr}
        adrl    r0,sum_title
        bl      print_string
        mov     r4,#100
        mov     r5,#0
@loop   mla     r5,r4,r4,r5
        subs    r4,r4,#1
        bne     @loop
        mov     r0,r5
        bl      print_unsigned
        bl      print_newline
        ldmfd   sp!,{r4,r5,pc}

unsigned_title  dcb "unsigned:",0
signed_title    dcb "signed:",0
factorial_title dcb "factorials:",0
sum_title       dcb "sum of squares to 100: ",0

; a label on the line of its words names them after the alignment padding
unsigned_table  dcd 0,7,10,42,999,1000,65535,65536,123456789
                dcd 2147483647,2147483648,$FFFFFFFF
unsigned_end
unsigned_count  equ (unsigned_end-unsigned_table)/4

signed_table    dcd 0,-1,1,-10,-32768,1000000,-1000000,$7FFFFFFF,$80000000
signed_end
signed_count    equ (signed_end-signed_table)/4

        include "io.s"
        end     start
