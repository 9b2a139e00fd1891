* demo.s - the shipped example for pktasm.
*
* A line that starts with '*' is a comment, and so is everything after ';'.
* Blank lines are ignored. A name in the first column is a label; a label may
* also end in ':' and then be indented.

; ---------------------------------------------------------------------------
; Entry point
; ---------------------------------------------------------------------------

start                   ; the program starts here
main_loop:              ; a label followed by a colon

        wait_vblank:    ; an indented label needs its colon

@retry                  ; a local label, scoped by the label before it

; ---------------------------------------------------------------------------
; Data area
; ---------------------------------------------------------------------------

palette
tiles:
map_end
