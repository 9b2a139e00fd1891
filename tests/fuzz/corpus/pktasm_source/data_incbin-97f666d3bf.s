z incbin huge.bin,$20,$10
after
