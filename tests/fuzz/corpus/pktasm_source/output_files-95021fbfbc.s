; org $8000
 dcb 1
start dcb 2
 end start
