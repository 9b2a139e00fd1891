7 dcbb 3,$1FF
 dcbw 2,$12345
 dcbd 1,$AABBCCDD
