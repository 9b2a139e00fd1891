J* arithmetic.s - every data-processing instruction with immediate, register
* and shifted-register operands; the flags they set, read back with mrs and
* written with msr; carries through adc, sbc and rsc; and the multiplies,
* short and long.

        org     $10000

start   bl      logic
        bl      add_subtract
        bl      shifts
        bl      immediates
        bl      flags
        bl      wide_sums
        bl      multiplies
        mov     r0,#0
        b       exit

logic   stmfd   sp!,{r4,r5,lr}
        bl      print_inline
        dcb     "logic:",0
        ldr     r4,pattern_a
        ldr     r5,pattern_b
        and     r0,r4,r5
        bl      show_hex
        orr     r0,r4,r5
        bl      show_hex
        eor     r0,r4,r5
        bl      show_hex
        bic     r0,r4,r5
        bl      show_hex
        and     r0,r4,#$FF
        bl      show_hex
        orr     r0,r4,#$FF000000
        bl      show_hex
        eor     r0,r4,r5,lsl #4
        bl      show_hex
        bic     r0,r4,#$FF0
        bl      show_hex
        mvn     r0,r4
        bl      show_hex
        mvn     r0,#$FF
        bl      show_hex
        bl      print_newline
        ldmfd   sp!,{r4,r5,pc}

add_subtract
        stmfd   sp!,{r4,r5,lr}
        bl      print_inline
        dcb     "add/sub:",0
        ldr     r4,pattern_a
        mov     r5,#1000
        add     r0,r4,r5
        bl      show_hex
        sub     r0,r4,r5
        bl      show_hex
        rsb     r0,r4,r5
        bl      show_hex
        add     r0,r5,#$10000
        bl      show_hex
        sub     r0,r5,#2000
        bl      show_hex
        rsb     r0,r5,#0
        bl      show_hex
        add     r0,r5,r5,lsl #3         ; times 9
        bl      show_hex
        rsb     r0,r5,r5,lsl #4         ; times 15
        bl      show_hex
        sub     r0,r4,r4,asr #1
        bl      show_hex
        bl      print_newline
        ldmfd   sp!,{r4,r5,pc}

shifts  stmfd   sp!,{r4-r6,lr}
        bl      print_inline
        dcb     "shifts:",0
        ldr     r4,pattern_b            ; its top bit is set
        mov     r0,r4,lsl #4
        bl      show_hex
        mov     r0,r4,lsr #4
        bl      show_hex
        mov     r0,r4,asr #4
        bl      show_hex
        mov     r0,r4,ror #4
        bl      show_hex
        mov     r0,r4,lsr #32
        bl      show_hex
        mov     r0,r4,asr #32
        bl      show_hex
        movs    r0,r4,lsl #1            ; carry out: the top bit
        mov     r0,r4,rrx               ; carry comes in at the top
        bl      show_hex
        mov     r5,#8
        mov     r0,r4,lsl r5
        bl      show_hex
        mov     r0,r4,asr r5
        bl      show_hex
        mov     r0,r4,ror r5
        bl      show_hex
        mov     r5,#40                  ; shifts by a register beyond 31
        mov     r0,r4,lsr r5
        bl      show_hex
        mov     r0,r4,asr r5
        bl      show_hex
        mov     r6,#0
        mov     r0,r4,lsl r6            ; by zero: unchanged
        bl      show_hex
        bl      print_newline
        ldmfd   sp!,{r4-r6,pc}

; immediates: constants that need each of the rotations
immediates
        stmfd   sp!,{lr}
        bl      print_inline
        dcb     "immediates:",0
        mov     r0,#$FF
        bl      show_hex
        mov     r0,#$3FC
        bl      show_hex
        mov     r0,#$104
        bl      show_hex
        mov     r0,#$FF000000
        bl      show_hex
        mov     r0,#$F000000F
        bl      show_hex
        mov     r0,#$C0000034
        bl      show_hex
        mov     r0,#256
        bl      show_hex
        mvn     r0,#0
        bl      show_hex
        mov     r0,#-1 & $FF
        bl      show_hex
        mov     r0,#(3<<8)+(1<<10)
        bl      show_hex
        bl      print_newline
        ldmfd   sp!,{pc}

; flags: the flags each comparison leaves, and flags written with msr
flags   stmfd   sp!,{r4,r5,lr}
        bl      print_inline
        dcb     "flags:",0
        ldr     r4,pattern_b
        mov     r5,#0
        cmp     r5,#1
        bl      show_flags
        cmn     r4,r4
        bl      show_flags
        tst     r4,#1
        bl      show_flags
        teq     r4,r4
        bl      show_flags
        teq     r4,#0
        bl      show_flags
        adds    r0,r4,r4
        bl      show_flags
        subs    r0,r5,#0
        bl      show_flags
        msr     cpsr_flg,#$A0000000     ; N and C
        bl      show_flags
        mov     r0,#$50000000           ; Z and V
        msr     cpsr_f,r0
        bl      show_flags
        bl      print_newline
        ldmfd   sp!,{r4,r5,pc}

; show_flags: writes the flags as one hexadecimal digit (N Z C V) and
; leaves them as they were
show_flags
        stmfd   sp!,{r4,lr}
        mrs     r4,cpsr
        bl      print_space
        mov     r0,r4,lsr #28           ; the flags are the top four bits
        adrl    r1,hex_digits
        ldrb    r0,[r1,r0]
        bl      print_char
        msr     cpsr_flg,r4
        ldmfd   sp!,{r4,pc}

; wide_sums: 64-bit arithmetic through the carry
wide_sums
        stmfd   sp!,{r4-r7,lr}
        bl      print_inline
        dcb     "wide:",0
        mvn     r4,#0                   ; r5:r4 = $00000001FFFFFFFF
        mov     r5,#1
        mov     r6,#1                   ; r7:r6 = $0000000000000001
        mov     r7,#0
        adds    r0,r4,r6                ; sum
        adc     r1,r5,r7
        bl      show_pair
        subs    r0,r6,r4                ; difference r7:r6 - r5:r4
        sbc     r1,r7,r5
        bl      show_pair
        rsbs    r0,r6,r4                ; r5:r4 - r7:r6, reversed operands
        rsc     r1,r7,r5
        bl      show_pair
        mov     r0,#0                   ; carry clear: sbc takes one more
        adds    r0,r0,#0
        mov     r2,#5
        sbc     r0,r2,#2
        mov     r1,#0
        bl      show_pair
        bl      print_newline
        ldmfd   sp!,{r4-r7,pc}

; show_pair: writes r1 then r0 in hexadecimal
show_pair
        stmfd   sp!,{r0,lr}
        mov     r0,r1
        bl      show_hex
        ldmfd   sp!,{r0,lr}
        b       print_hex

multiplies
        stmfd   sp!,{r4-r7,lr}
        bl      print_inline
        dcb     "multiply:",0
        ldr     r4,pattern_a
        mov     r5,#1000
        mul     r0,r4,r5
        bl      show_hex
        mla     r0,r5,r5,r4
        bl      show_hex
        mvn     r6,#0                   ; -1, or $FFFFFFFF
        umull   r0,r1,r6,r6
        bl      show_pair
        smull   r0,r1,r6,r6
        bl      show_pair
        smull   r0,r1,r4,r6
        bl      show_pair
        mov     r0,#1
        mov     r1,#1
        umlal   r0,r1,r6,r6
        bl      show_pair
        mov     r0,#0
        mov     r1,#0
        smlal   r0,r1,r4,r5
        bl      show_pair
        mov     r7,#0
        muls    r0,r7,r5                ; zero: Z set (C is not defined after muls)
        mrs     r0,cpsr
        and     r0,r0,#$C0000000
        bl      show_hex
        bl      print_newline
        ldmfd   sp!,{r4-r7,pc}

pattern_a       dcd $12345678
pattern_b       dcd $F0F0A5C3

        include "io.s"
        end     start
