k incbin ten.bin,0,0
after
