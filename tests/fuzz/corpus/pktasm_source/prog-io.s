-* io.s - console output and exit for the test programs, through Linux system
* calls (swi 0 with the call number in r7). Included at the end of each
* program, so calls into it are forward branches.
*
* Every routine keeps r4-r11 and sp; r0-r3 and r12 may change.

sys_exit        equ 1
sys_write       equ 4
stdout          equ 1
newline_char    equ 10

; exit: ends the program with the status in r0
exit    mov     r7,#sys_exit
        swi     0

; write_bytes: writes r1 bytes from address r0 to standard output
write_bytes
        stmfd   sp!,{r7,lr}
        mov     r2,r1
        mov     r1,r0
        mov     r0,#stdout
        mov     r7,#sys_write
        swi     0
        ldmfd   sp!,{r7,pc}

; print_string: writes the zero-terminated string at r0
print_string
        mov     r1,r0
@length ldrb    r2,[r1],#1
        cmp     r2,#0
        bne     @length
        sub     r1,r1,r0
        sub     r1,r1,#1        ; the terminator does not count
        b       write_bytes

; print_char: writes the character in the low byte of r0
print_char
        stmfd   sp!,{r0,lr}
        mov     r0,sp           ; little-endian: the low byte is first
        mov     r1,#1
        bl      write_bytes
        ldmfd   sp!,{r0,pc}

; print_newline: ends the output line
print_newline
        mov     r0,#newline_char
        b       print_char

; print_space: writes one blank
print_space
        mov     r0,#' '
        b       print_char

; print_signed: writes r0 as a signed decimal number
print_signed
        cmp     r0,#0
        bge     print_unsigned
        stmfd   sp!,{r0,lr}
        mov     r0,#'-'
        bl      print_char
        ldmfd   sp!,{r0,lr}
        rsb     r0,r0,#0        ; -2147483648 stays itself and prints unsigned
        ; falls through

; print_unsigned: writes r0 as an unsigned decimal number
digits_max      equ 12          ; ten digits, rounded up to whole words
print_unsigned
        stmfd   sp!,{r4-r6,lr}
        sub     sp,sp,#digits_max
        add     r4,sp,#digits_max ; the digits are stored backwards from here
        mov     r5,r4
        ldr     r6,tenth
@digit  umull   r2,r3,r0,r6     ; r3 = r0 * (2^35/10) >> 32
        mov     r3,r3,lsr #3    ; r3 = r0 / 10
        add     r2,r3,r3,lsl #2
        sub     r2,r0,r2,lsl #1 ; r2 = r0 - 10 * (r0 / 10)
        add     r2,r2,#'0'
        strb    r2,[r5,#-1]!
        movs    r0,r3
        bne     @digit
        mov     r0,r5
        sub     r1,r4,r5
        bl      write_bytes
        add     sp,sp,#digits_max
        ldmfd   sp!,{r4-r6,pc}
tenth   dcd     $CCCCCCCD       ; 2^35/10, rounded up

; print_hex: writes r0 as eight upper-case hexadecimal digits
print_hex
        stmfd   sp!,{r4-r6,lr}
        mov     r4,r0
        mov     r5,#8
        adr     r6,hex_digits
@nibble mov     r4,r4,ror #28   ; the top nibble comes down to the bottom
        and     r0,r4,#$F
        ldrb    r0,[r6,r0]
        bl      print_char
        subs    r5,r5,#1
        bne     @nibble
        ldmfd   sp!,{r4-r6,pc}
hex_digits
        dcb     "0123456789ABCDEF"

; show_hex: writes a blank and then r0 as print_hex does
show_hex
        stmfd   sp!,{r0,lr}
        bl      print_space
        ldmfd   sp!,{r0,lr}
        b       print_hex

; print_inline: writes the zero-terminated string placed after the call
; and returns to the first word after it
print_inline
        mov     r0,lr
        stmfd   sp!,{r0}
        bl      print_string
        ldmfd   sp!,{r0}
@skip   ldrb    r1,[r0],#1              ; past the terminator
        cmp     r1,#0
        bne     @skip
        add     r0,r0,#3
        bic     lr,r0,#3
        mov     pc,lr
