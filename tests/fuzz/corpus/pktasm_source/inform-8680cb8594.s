u inform 0,"before"
 fail
 inform 0,"after"
