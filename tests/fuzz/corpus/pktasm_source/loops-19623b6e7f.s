X inform 0,"before"
 rept 2
 inform 0,"body"
