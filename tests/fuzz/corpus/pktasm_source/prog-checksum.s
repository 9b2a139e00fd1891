Y* checksum.s - checksums over data tables: CRC-32 of "123456789" (the
* standard check value), CRC-32 of a block mixing bytes, halfwords, words and
* strings with their alignment padding, and sums of a halfword table read
* unsigned and signed. The exit status is the low byte of the block's CRC.

        org     $10000

start   adrl    r0,check_title
        bl      print_string
        adrl    r0,check_text
        mov     r1,#check_length
        bl      crc32
        bl      print_hex
        bl      print_newline

        adrl    r0,block_title
        bl      print_string
        adrl    r0,block
        ldr     r1,block_length         ; the block holds its own length
        bl      crc32
        mov     r4,r0
        bl      print_hex
        bl      print_newline

        adrl    r0,sums_title
        bl      print_string
        bl      halfword_sums
        bl      print_newline

        and     r0,r4,#$FF
        b       exit

; crc32: the CRC-32 (reflected, polynomial $EDB88320) of r1 bytes at r0
crc32   mvn     r2,#0                   ; the register starts all ones
        ldr     r3,polynomial
@byte   subs    r1,r1,#1
        bmi     @done
        ldrb    r12,[r0],#1
        eor     r2,r2,r12
        mov     r12,#8
@bit    movs    r2,r2,lsr #1            ; the bit shifted out goes to carry
        eorcs   r2,r2,r3
        subs    r12,r12,#1
        bne     @bit
        b       @byte
@done   mvn     r0,r2
        mov     pc,lr
polynomial      dcd $EDB88320

; halfword_sums: prints the sum of the halfword table read unsigned, a
; blank, and the sum read signed
halfword_sums
        stmfd   sp!,{r4-r7,lr}
        adrl    r4,halfwords
        mov     r5,#0                   ; offset
        mov     r6,#0                   ; unsigned sum
        mov     r7,#0                   ; signed sum
@next   ldrh    r0,[r4,r5]
        add     r6,r6,r0
        ldrsh   r0,[r4,r5]
        add     r7,r7,r0
        add     r5,r5,#2
        cmp     r5,#halfwords_end-halfwords
        blt     @next
        mov     r0,r6
        bl      print_unsigned
        bl      print_space
        mov     r0,r7
        bl      print_signed
        ldmfd   sp!,{r4-r7,pc}

check_title     dcb "crc32 of 123456789: ",0
block_title     dcb "crc32 of block: ",0
sums_title      dcb "halfword sums: ",0
check_text      dcb "123456789"
check_end
check_length    equ check_end-check_text

; the block: the assembler pads halfwords to 2 and words to 4 with zeros,
; and a label on a word names it after the padding
block           dcd $DEADBEEF
                dcb 1,2,3
                dcw $1234,-2
                dcb "abc"
block_length    dcd block_end-block     ; known only at the end: a patch
                dcb 'A'+1,-128,255      ; 'A'+1 is an expression, not a string
                dcw 65535
                dcb "it's",0
block_end

halfwords       dcw 1,2,3,$FFFF,$8000,$7FFF,1000,-1000,0,40000
halfwords_end

        include "io.s"
        end     start
