,(COMMAND LINE) : Error : Out of memory, assembler aborting
