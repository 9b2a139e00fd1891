C* demo.s - the shipped example for pktasm.
*
* A line that starts with '*' is a comment, and so is everything after ';'.
* Blank lines are ignored. A name in the first column is a label; a label may
* also end in ':' and then be indented.

; ---------------------------------------------------------------------------
; Constants
; ---------------------------------------------------------------------------

        include "inc/hardware.s"        ; read from the current directory or a /j path

screen_bytes    equ screen_width*screen_height*bytes_per_pixel
vram_end        equ vram+screen_bytes
row_words       equ row_bytes/4         ; row_bytes comes later: settled at the end
row_bytes       equ screen_width*bytes_per_pixel

frames          set 50                  ; 'set' values may change
frames          = frames*2

tile_count      substr 1,2,"64 tiles"   ; a string equate of the first two characters: "64"

        inform 0,"Screen %dx%d: %d bytes from $%h to $%h",screen_width,screen_height,screen_bytes,vram,vram_end
        inform 0,"%s: %d frames, %d tiles",'TAVI demo',frames,tile_count*2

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

        end start
