2 xdef @x
 xdef 1x
 xdef a+b
s equs "x"
 xdef s
 xref c
 xdef c
 xdef d
 global d
 xdef e
 xdef e
