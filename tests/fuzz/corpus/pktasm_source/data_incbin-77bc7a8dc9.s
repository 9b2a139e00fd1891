U incbin empty.bin
