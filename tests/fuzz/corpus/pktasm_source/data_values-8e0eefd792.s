8 datasize 0
 datasize 257
 datasize 256
