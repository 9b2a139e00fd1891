 incbin huge.bin
