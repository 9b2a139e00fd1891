%* addressing.s - loads and stores in every addressing mode: immediate and
* register offsets, added or subtracted, shifted, pre-indexed with and
* without write-back, post-indexed; bytes, halfwords, signed loads, swaps,
* PC-relative loads before and after the instruction, and conditional
* transfers. Byte n of the table 'cells' holds n, so every value read shows
* where it came from.

        org     $10000

start   adrl    r4,cells+16             ; r4: the base, in the middle of the table
        mov     r5,#4                   ; r5: an index
        bl      word_offsets
        bl      indexing
        bl      small_transfers
        bl      stores
        bl      swaps_and_pc
        mov     r0,#0
        b       exit

; word_offsets: immediate and register offsets without write-back
word_offsets
        stmfd   sp!,{lr}
        bl      print_inline
        dcb     "offsets:",0
        ldr     r0,[r4]
        bl      show_hex
        ldr     r0,[r4,#4]
        bl      show_hex
        ldr     r0,[r4,#-8]
        bl      show_hex
        ldr     r0,[r4,r5]
        bl      show_hex
        ldr     r0,[r4,-r5]
        bl      show_hex
        ldr     r0,[r4,r5,lsl #1]
        bl      show_hex
        ldr     r0,[r4,-r5,lsl #2]
        bl      show_hex
        mov     r6,#32
        ldr     r0,[r4,r6,lsr #3]
        bl      show_hex
        bl      print_newline
        ldmfd   sp!,{pc}

; indexing: pre-indexed with write-back and post-indexed, printing each value
; and then the pointer's distance from the base
indexing
        stmfd   sp!,{lr}
        bl      print_inline
        dcb     "indexing:",0
        mov     r6,r4
        ldr     r0,[r6,#4]!
        bl      show_and_distance
        ldr     r0,[r6],#-8
        bl      show_and_distance
        ldr     r0,[r6],r5
        bl      show_and_distance
        ldr     r0,[r6],-r5,lsl #2
        bl      show_and_distance
        ldr     r0,[r6,r5,lsl #3]!
        bl      show_and_distance
        ldr     r0,[r6,-r5]!
        bl      show_and_distance
        bl      print_newline
        ldmfd   sp!,{pc}

show_and_distance
        stmfd   sp!,{lr}
        bl      show_hex
        bl      print_space
        sub     r0,r6,r4
        bl      print_signed
        ldmfd   sp!,{pc}

; small_transfers: bytes, halfwords and signed loads
small_transfers
        stmfd   sp!,{lr}
        bl      print_inline
        dcb     "bytes:",0
        ldrb    r0,[r4,#3]
        bl      show_hex
        ldrb    r0,[r4,#-1]
        bl      show_hex
        ldrb    r0,[r4,r5]
        bl      show_hex
        mov     r6,r4
        ldrb    r0,[r6],#1
        ldrb    r0,[r6],#1
        bl      show_hex
        ldrbt   r0,[r6],#1
        bl      show_hex
        bl      print_newline

        bl      print_inline
        dcb     "halfwords:",0
        ldrh    r0,[r4,#2]
        bl      show_hex
        ldrh    r0,[r4,#-4]
        bl      show_hex
        ldrh    r0,[r4,-r5]
        bl      show_hex
        mov     r6,r4
        ldrh    r0,[r6,#6]!
        bl      show_hex
        ldrh    r0,[r6],#-2
        bl      show_hex
        ldrh    r0,[r6],r5
        bl      show_hex
        ldrh    r0,[r6]
        bl      show_hex
        bl      print_newline

        bl      print_inline
        dcb     "signed:",0
        adrl    r6,negatives
        ldrsb   r0,[r6]
        bl      show_hex
        ldrsb   r0,[r6,#1]
        bl      show_hex
        ldrsh   r0,[r6,#2]
        bl      show_hex
        ldrsh   r0,[r6]
        bl      show_hex
        mov     r7,#4
        ldrsh   r0,[r6,r7]
        bl      show_hex
        ldrsb   r0,[r6,#6]
        bl      show_hex
        bl      print_newline
        ldmfd   sp!,{pc}

; stores: fills the scratch words through every store form, then prints them
stores
        stmfd   sp!,{lr}
        adrl    r6,scratch
        ldr     r0,pattern
        str     r0,[r6]
        str     r0,[r6,#4]!             ; r6: scratch+4
        mov     r1,#$AA
        strb    r1,[r6],#1              ; scratch+4 low byte
        strb    r1,[r6,r5]              ; scratch+9
        mov     r1,#$BB
        strb    r1,[r6,-r5]!            ; scratch+1; r6 = scratch+1
        mov     r1,#$1200
        orr     r1,r1,#$34
        strh    r1,[r6,#11]             ; scratch+12
        add     r6,r6,#15               ; scratch+16
        strh    r1,[r6],#2              ; scratch+16
        strh    r1,[r6,r5]              ; scratch+22
        mov     r1,#$CC
        strbt   r1,[r6],#-2             ; scratch+18; r6 = scratch+16
        str     r0,[r6,r5,lsl #1]!      ; scratch+24
        str     r0,[r6,-r5]             ; scratch+20, over the halfword
        bl      print_inline
        dcb     "stores:",0
        adrl    r6,scratch
        mov     r7,#scratch_words
@next   ldr     r0,[r6],#4
        bl      show_hex
        subs    r7,r7,#1
        bne     @next
        bl      print_newline
        ldmfd   sp!,{pc}

; swaps_and_pc: swp and swpb, loads from labels before and after the
; instruction, and conditional transfers
swaps_and_pc
        stmfd   sp!,{lr}
        bl      print_inline
        dcb     "swaps:",0
        adrl    r6,scratch
        ldr     r1,pattern
        swp     r0,r1,[r6]
        bl      show_hex
        ldr     r0,[r6]
        bl      show_hex
        mov     r1,#$5A
        swpb    r0,r1,[r6]
        bl      show_hex
        ldr     r0,[r6]
        bl      show_hex
        bl      print_newline

        bl      print_inline
        dcb     "pc-relative:",0
        ldr     r0,pattern              ; backward
        bl      show_hex
        ldr     r0,after                ; forward
        bl      show_hex
        ldrh    r0,after_half
        bl      show_hex
        ldrsb   r0,after_half
        bl      show_hex
        mov     r1,#1
        cmp     r1,#1
        ldreqb  r0,[r4,#5]              ; taken
        ldrneb  r0,[r4,#6]              ; not taken
        bl      show_hex
        cmp     r1,#2
        ldrneh  r0,[r4,#-6]
        bl      show_hex
        bl      print_newline
        ldmfd   sp!,{pc}
after           dcd $CAFEF00D
after_half      dcw $80F0

pattern         dcd $12345678

cells   dcb     0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15
        dcb     16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31
        dcb     32,33,34,35,36,37,38,39,40,41,42,43,44,45,46,47

negatives       dcb $80,$7F,$FE,$FF,$00,$80,$FF,0

scratch_words   equ 8
scratch         dsd scratch_words

        include "io.s"
        end     start
