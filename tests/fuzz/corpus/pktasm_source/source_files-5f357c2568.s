 one
 two
