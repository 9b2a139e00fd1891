Q org $8000
 dcb 1,2,3,4
