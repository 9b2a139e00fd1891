O nop

Too many errors, assembler aborting...
Errors during pass 1 - pass 2 aborted