 incbin empty.bin
