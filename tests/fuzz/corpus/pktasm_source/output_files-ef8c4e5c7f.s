` org $8000
 dcb 1,2
 org $8010
 dcb 3
