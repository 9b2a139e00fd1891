0 incbin huge.bin
