S one
 two
