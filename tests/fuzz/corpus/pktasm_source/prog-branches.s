4* branches.s - forward and backward branches: the conditions that hold after
* a comparison, found once with conditional instructions and once with
* conditional branches; conditional calls written like 'bllt' and 'blo';
* two jump tables; and a branch over a 64 KiB gap and back.

        org     $10000

start   adrl    r4,pairs
        mov     r5,#pair_count
@pair   ldmia   r4!,{r0,r1}
        bl      show_conditions
        subs    r5,r5,#1
        bne     @pair

        bl      conditional_calls
        bl      jump_tables
        b       far_away                ; forward over the gap
back_home
        adrl    r0,home_text
        bl      print_string
        mov     r0,#0
        b       exit

; show_conditions: compares r0 with r1 and prints the conditions that hold
show_conditions
        stmfd   sp!,{r4-r7,lr}
        mov     r4,r0
        mov     r5,r1
        bl      print_signed
        bl      print_space
        mov     r0,r5
        bl      print_signed
        mov     r0,#':'
        bl      print_char
        mov     r0,r4
        mov     r1,r5
        bl      mask_by_execution
        mov     r6,r0
        mov     r0,r4
        mov     r1,r5
        bl      mask_by_branches
        mov     r7,r0
        adrl    r4,condition_names
        mov     r5,r6
@name   movs    r5,r5,lsr #1            ; the next condition's bit to carry
        bcc     @skip
        bl      print_space
        mov     r0,r4
        bl      print_string
@skip   add     r4,r4,#3                ; names are two letters and a zero
        cmp     r5,#0                   ; printing changed the flags
        bne     @name
        cmp     r6,r7
        adrnel  r0,mismatch_text
        blne    print_string
        bl      print_newline
        ldmfd   sp!,{r4-r7,pc}

; mask_by_execution: compares r0 with r1; bit n of the result is set when
; condition n holds, found with conditional orr instructions
mask_by_execution
        mov     r2,#0
        cmp     r0,r1
        orreq   r2,r2,#1
        orrne   r2,r2,#2
        orrcs   r2,r2,#4
        orrcc   r2,r2,#8
        orrmi   r2,r2,#$10
        orrpl   r2,r2,#$20
        orrvs   r2,r2,#$40
        orrvc   r2,r2,#$80
        orrhi   r2,r2,#$100
        orrls   r2,r2,#$200
        orrge   r2,r2,#$400
        orrlt   r2,r2,#$800
        orrgt   r2,r2,#$1000
        orrle   r2,r2,#$2000
        mov     r0,r2
        mov     pc,lr

; mask_by_branches: the same mask, each bit set by falling past a branch
; taken on the opposite condition; the flags survive orr without 's'
mask_by_branches
        mov     r2,#0
        cmp     r0,r1
        bne     @1
        orr     r2,r2,#1
@1      beq     @2
        orr     r2,r2,#2
@2      bcc     @3
        orr     r2,r2,#4
@3      bhs     @4
        orr     r2,r2,#8
@4      bpl     @5
        orr     r2,r2,#$10
@5      bmi     @6
        orr     r2,r2,#$20
@6      bvc     @7
        orr     r2,r2,#$40
@7      bvs     @8
        orr     r2,r2,#$80
@8      bls     @9
        orr     r2,r2,#$100
@9      bhi     @10
        orr     r2,r2,#$200
@10     blt     @11
        orr     r2,r2,#$400
@11     bge     @12
        orr     r2,r2,#$800
@12     ble     @13
        orr     r2,r2,#$1000
@13     bgt     @14
        orr     r2,r2,#$2000
@14     mov     r0,r2
        mov     pc,lr

; conditional_calls: 'bllt' and 'bllo' are calls, 'blt', 'blo', 'bls' and
; 'ble' are branches; prints the letters of the calls made. print_char
; keeps the flags: it runs no compare and no 's' instruction
conditional_calls
        stmfd   sp!,{lr}
        mov     r0,#3
        cmp     r0,#5                   ; 3 < 5: lt, lo, ls, le, ne hold
        bllt    call_a                  ; called
        blgt    call_b
        bleq    call_c
        bllo    call_d                  ; called
        blle    call_e                  ; called
        blne    call_f                  ; called
        blt     @taken1
        bl      call_x                  ; never reached
@taken1 blo     @taken2
        bl      call_x
@taken2 bls     @taken3
        bl      call_x
@taken3 ble     @taken4
        bl      call_x
@taken4 bl      print_newline
        ldmfd   sp!,{pc}

call_a  mov     r0,#'a'
        b       print_char
call_b  mov     r0,#'b'
        b       print_char
call_c  mov     r0,#'c'
        b       print_char
call_d  mov     r0,#'d'
        b       print_char
call_e  mov     r0,#'e'
        b       print_char
call_f  mov     r0,#'f'
        b       print_char
call_x  mov     r0,#'x'
        b       print_char

; jump_tables: names 0 to 4 through a table of addresses, then through a
; table of branches
jump_tables
        stmfd   sp!,{r4,lr}
        mov     r4,#0
@next   mov     r0,r4
        bl      name_by_address
        bl      print_space
        mov     r0,r4
        bl      name_by_branch
        bl      print_newline
        add     r4,r4,#1
        cmp     r4,#4
        bls     @next
        ldmfd   sp!,{r4,pc}

name_by_address
        cmp     r0,#3
        movhs   r0,#3
        ldr     pc,[pc,r0,lsl #2]       ; pc reads 8 ahead: the table start
        nop
        dcd     say_zero,say_one,say_two,say_many

name_by_branch
        cmp     r0,#2
        addls   pc,pc,r0,lsl #2
        b       say_many
        b       say_zero
        b       say_one
        b       say_two

say_zero
        adr     r0,zero_text
        b       print_string
say_one adr     r0,one_text
        b       print_string
say_two adr     r0,two_text
        b       print_string
say_many
        adr     r0,many_text
        b       print_string

zero_text       dcb "zero",0
one_text        dcb "one",0
two_text        dcb "two",0
many_text       dcb "many",0
home_text       dcb "back from far away",10,0
mismatch_text   dcb " (branches disagree)",0
condition_names dcb "eq",0,"ne",0,"cs",0,"cc",0,"mi",0,"pl",0,"vs",0
                dcb "vc",0,"hi",0,"ls",0,"ge",0,"lt",0,"gt",0,"le",0

pairs   dcd     1,1, 1,2, 2,1, -1,1, 1,-1, $7FFFFFFF,-1, $80000000,1, 0,0
pairs_end
pair_count      equ (pairs_end-pairs)/8

gap     dsb     $10000
far_away
        adrl    r0,far_text
        bl      print_string
        b       back_home               ; backward over the gap
far_text        dcb "far away",10,0

        include "io.s"
        end     start
