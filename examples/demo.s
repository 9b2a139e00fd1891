* demo.s - the shipped example for pktasm: a small ARM program that runs as a
* Linux program (under qemu-arm, say). It prints a banner with the screen
* sizes worked out at assembly time, the primes below 100 found with a sieve,
* a high-score table sorted by score, the scores' total worked out by a
* routine in Thumb code, and a greeting from each of two overlays, the second
* read from a file of its own over the first while the program runs. Macros
* give the routines their prologues and epilogues and place their texts, a
* rept loop builds a table, and a build switch decides what is assembled.
*
* A line that starts with '*' is a comment, and so is everything after ';'.
* Blank lines are ignored. A name in the first column is a label; a label may
* also end in ':' and then be indented. A label starting with '@' is local:
* it is known only up to the next ordinary label.

; ---------------------------------------------------------------------------
; Constants
; ---------------------------------------------------------------------------

        include "inc/hardware.s"        ; read from the current directory or a /j path
        include "inc/linux.s"

screen_bytes    equ screen_width*screen_height*bytes_per_pixel
vram_end        equ vram+screen_bytes
row_words       equ row_bytes/4         ; row_bytes comes later: settled at the end
row_bytes       equ screen_width*bytes_per_pixel

frames          set 50                  ; 'set' values may change
frames          = frames*2

tile_count      substr 1,2,"64 tiles"   ; a string equate of the first two characters: "64"

sieve_size      equ 100                 ; primes below this are printed
newline         equ 10
show_scores     equ 1                   ; build switch: 0 leaves the high scores out

        inform 0,"Screen %dx%d: %d bytes from $%h to $%h",screen_width,screen_height,screen_bytes,vram,vram_end
        inform 0,"%s: %d frames, %d tiles",'TAVI demo',frames,tile_count*2

        org     $10000                  ; where the program is loaded: the base org

; ---------------------------------------------------------------------------
; Macros
; ---------------------------------------------------------------------------
; A macro's body is read again at each call, with \1, \2 ... (or \name for a
; named parameter) replaced by what the call gives. <...> passes text with
; commas as one parameter.

; enter: a routine's prologue, saving the registers named and the return address
enter   macro   regs
        stmfd   sp!,{\regs,lr}
        endm

; leave: the routine's epilogue, which restores them and returns
leave   macro   regs
        ldmfd   sp!,{\regs,pc}
        endm

; say: writes a text given in the call. The text goes to the strings section
; under a label that 'local' makes new at every call, and the code loads its
; address from a literal pool.
say     macro
        local   text
        pushs
        section strings
text    dcb     \1,0
        pops
        ldr     r0,=text
        bl      print_string
        endm

; ---------------------------------------------------------------------------
; Groups
; ---------------------------------------------------------------------------
; The program is laid out in sections, each with a location counter of its
; own, collected into groups. After the source is read the groups are placed
; one after another from the base org, in the order they are defined here:
; the code first (its first byte is where the program starts), then the work
; space, which is 'bss' (it takes room but no bytes of the output), then the
; tables. The last two groups overlay each other: both start at the same
; address. The first is in the image; the second goes to a file of its own,
; which the program reads over the first while it runs.

code            group
work            group   bss
tables          group
overlay_a       group
overlay_b       group   over(overlay_a),file("demo_ovl.bin")

        section text,code               ; the code section, in the code group

; ---------------------------------------------------------------------------
; Entry point
; ---------------------------------------------------------------------------

start   ldr     r0,=banner              ; the tables are in another group:
        bl      print_string            ; their addresses come from a pool
        ldr     r0,=sizes
        ldr     r0,[r0]                 ; screen_bytes, stored in the table below
        bl      print_number
        ldr     r0,=banner_end
        bl      print_string

        bl      sieve
        bl      print_primes

        if show_scores                  ; assembled only when the switch is on
        bl      sort_scores
        bl      print_scores
        ldr     r0,=scores              ; literal loads: an address from a pool ...
        ldr     r1,=score_count         ; ... and a constant small enough for a mov
        ldr     r2,=score_total+1       ; bit 0 set: bx enters Thumb state
        mov     lr,pc                   ; pc reads 8 ahead: the return is after bx
        bx      r2
        bl      print_total
        else
        inform  0,"The high scores are left out"
        endif

        bl      greet                   ; overlay_a is in place at the start
        ldr     r0,=overlay_file
        bl      load_overlay            ; now overlay_b lies there instead
        cmp     r0,#0
        blne    greet_again

        mov     r0,#0                   ; exit status
        mov     r7,#sys_exit
        swi     0

        pushs                           ; the current section is kept ...
        section strings,tables
banner          dcb "TAVI demo: screen of ",0
banner_end      dcb " bytes",newline,0
overlay_file    dcb "demo_ovl.bin",0
        sectionw numbers,tables         ; 'w': halfword aligned, 'd' (the default) word
sizes           dcd screen_bytes,row_words
        pops                            ; ... and back to it here

; ---------------------------------------------------------------------------
; Output routines: r0 in, r0-r3 changed
; ---------------------------------------------------------------------------

; print_string: writes the zero-terminated string at r0
print_string
        mov     r1,r0
@length ldrb    r2,[r1],#1              ; post-indexed: r1 moves on by one
        cmp     r2,#0
        bne     @length                 ; a backward branch
        sub     r2,r1,r0
        sub     r2,r2,#1                ; the terminator is not written
        mov     r1,r0
        mov     r0,#stdout
        stmfd   sp!,{r7,lr}
        mov     r7,#sys_write
        swi     0
        ldmfd   sp!,{r7,pc}

; print_number: writes r0 in decimal, by subtracting powers of ten
print_number
        enter   r4-r6
        sub     sp,sp,#12               ; room for ten digits and the terminator
        mov     r4,sp
        ldr     r5,=powers_of_ten
        mov     r6,#0                   ; set once a digit other than 0 is written
@power  ldr     r1,[r5],#4
        cmp     r1,#1
        beq     @last                   ; a forward branch: the units are always written
        mov     r2,#'0'
@count  cmp     r0,r1
        subhs   r0,r0,r1
        addhs   r2,r2,#1
        bhs     @count
        cmp     r2,#'0'
        movne   r6,#1
        cmp     r6,#0
        strneb  r2,[r4],#1              ; no leading zeros
        b       @power
@last   add     r2,r0,#'0'
        mov     r3,#0
        strb    r2,[r4],#1
        strb    r3,[r4]
        mov     r0,sp
        bl      print_string
        add     sp,sp,#12
        leave   r4-r6

        section numbers                 ; a section may be entered again and again
powers_of_ten                           ; 1000000000 down to 1, built by a loop
power           set 1000000000
                rept 10
                dcd power
power           set power/10
                endr
        section text

; print_char: writes the character in r0
print_char
        stmfd   sp!,{r0,lr}             ; the character goes on the stack ...
        mov     r0,#0
        strb    r0,[sp,#1]              ; ... followed by a terminator
        mov     r0,sp
        bl      print_string
        ldmfd   sp!,{r0,pc}

; ---------------------------------------------------------------------------
; The sieve of Eratosthenes
; ---------------------------------------------------------------------------

; sieve: sets the flag of every number below sieve_size that has a factor
sieve   ldr     r0,=flags
        mov     r1,#2                   ; the candidate
@next   ldrb    r2,[r0,r1]
        cmp     r2,#0
        bne     @skip                   ; already crossed out
        mul     r3,r1,r1                ; cross out from the square on
        mov     r2,#1
@cross  cmp     r3,#sieve_size
        strltb  r2,[r0,r3]
        addlt   r3,r3,r1
        blt     @cross
@skip   add     r1,r1,#1
        mul     r3,r1,r1
        cmp     r3,#sieve_size
        blt     @next
        mov     pc,lr

print_primes
        enter   <r4,r5>
        say     "primes below 100:"
        mov     r4,#2
        ldr     r5,=flags
@number ldrb    r0,[r5,r4]
        cmp     r0,#0
        bne     @not_prime
        mov     r0,#' '
        bl      print_char
        mov     r0,r4
        bl      print_number
@not_prime
        add     r4,r4,#1
        cmp     r4,#sieve_size
        blt     @number
        mov     r0,#newline
        bl      print_char
        leave   <r4,r5>

        section space,work              ; the work space: room, but no bytes
flags           dsb sieve_size          ; one byte for each number, 0 = still a candidate
        section text

; ---------------------------------------------------------------------------
; High scores
; ---------------------------------------------------------------------------

score_entry     equ 8                   ; a score word and a name pointer

; sort_scores: orders the table by score, highest first (selection sort)
sort_scores
        enter   r4-r8
        ldr     r0,=scores
        add     r1,r0,#score_count*score_entry
@outer  add     r2,r0,#score_entry      ; r0: the first place still to fill
        mov     r3,r0                   ; r3: the best entry so far
@inner  cmp     r2,r1
        bhs     @swap
        ldr     r4,[r2]
        ldr     r5,[r3]
        cmp     r4,r5
        movgt   r3,r2
        add     r2,r2,#score_entry
        b       @inner
@swap   ldmia   r0,{r5,r6}              ; exchange the two entries whole
        ldmia   r3,{r7,r8}
        stmia   r3,{r5,r6}
        stmia   r0!,{r7,r8}
        cmp     r0,r1
        blo     @outer
        leave   r4-r8

print_scores:                           ; a label may end in ':'
        enter   <r4,r5>
        say     <"high scores:",newline>
        ldr     r4,=scores
        mov     r5,#1
    @entry:                             ; and then it may be indented
        mov     r0,#' '
        bl      print_char
        mov     r0,r5
        bl      print_number
        ldr     r0,=rank_mark
        bl      print_string
        ldr     r0,[r4,#4]              ; the name
        bl      print_string
        ldr     r0,[r4],#score_entry    ; the score, and on to the next entry
        bl      print_number
        mov     r0,#newline
        bl      print_char
        add     r5,r5,#1
        cmp     r5,#score_count
        ble     @entry
        leave   <r4,r5>

        section strings
rank_mark       dcb ". ",0

; score and name, in no particular order; the names come after the table
        section numbers
scores  dcd     4200,name_ada
        dcd     9150,name_bob
        dcd     730,name_cy
        dcd     12000,name_dee
        dcd     5025,name_eve
scores_end
score_count     equ (scores_end-scores)/score_entry

        section strings
name_ada        dcb "ADA ........ ",0
name_bob        dcb "BOB ........ ",0
name_cy         dcb "CY ......... ",0
name_dee        dcb "DEE ........ ",0
name_eve        dcb "EVE ........ ",0
        section text

; ---------------------------------------------------------------------------
; Thumb code: 16-bit instructions, entered from ARM code with bx
; ---------------------------------------------------------------------------

        code16                          ; what follows is Thumb code

; score_total: r0 = the table, r1 = its entries; returns the sum of the
; scores in r0 and what it lacks of a million in r1
score_total
        mov     r2,#0
@add    ldr     r3,[r0]                 ; the score; its name pointer follows
        add     r2,r2,r3
        add     r0,#score_entry
        sub     r1,#1
        bne     @add
        mov     r0,r2
        ldr     r1,=1000000             ; too big for a Thumb mov: a pool word
        sub     r1,r1,r2
        bx      lr                      ; back to ARM state: bit 0 of lr is clear
        ltorg                           ; the literals so far, ARM and Thumb alike, go here

        code32                          ; ARM code again

; print_total: writes the total in r0 and what it lacks of a million in r1
print_total
        enter   <r4,r5>
        mov     r4,r0
        mov     r5,r1
        ldr     r0,=total_title
        bl      print_string
        mov     r0,r4
        bl      print_number
        ldr     r0,=total_rest
        bl      print_string
        mov     r0,r5
        bl      print_number
        mov     r0,#newline
        bl      print_char
        leave   <r4,r5>

        section strings
total_title     dcb "scores total ",0
total_rest      dcb ", short of a million by ",0
        section text

; load_overlay: reads the file named at r0 over the overlays' shared space;
; r0 = the bytes read, 0 when the file cannot be read
load_overlay
        stmfd   sp!,{r4,r7,lr}
        mov     r1,#0                   ; read only
        mov     r7,#sys_open
        swi     0
        movs    r4,r0                   ; the handle, or a negative error
        movmi   r0,#0
        ldmmifd sp!,{r4,r7,pc}
        ldr     r1,=grouporg(overlay_b) ; where both overlays start ...
        ldr     r2,=groupend(overlay_b)-grouporg(overlay_b) ; ... and its size
        mov     r7,#sys_read
        swi     0
        mov     r1,r0
        mov     r0,r4
        mov     r7,#sys_close
        swi     0
        movs    r0,r1
        movmi   r0,#0
        ldmfd   sp!,{r4,r7,pc}
        ltorg                           ; the pool words above, before the overlays

; ---------------------------------------------------------------------------
; Overlays: two routines for the same addresses
; ---------------------------------------------------------------------------

        section first,overlay_a
greet   ldr     r0,=greeting_a
        b       print_string            ; print_string returns to our caller
greeting_a      dcb "overlay a: in the image",newline,0
        ltorg

        section second,overlay_b
greet_again
        ldr     r0,=greeting_b
        b       print_string
greeting_b      dcb "overlay b: read from demo_ovl.bin over overlay a",newline,0
        ltorg

        end     start
