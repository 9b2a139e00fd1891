p org $8000
 dcd later
 dcb 7
later dcb 1
 dcb after-later
after
