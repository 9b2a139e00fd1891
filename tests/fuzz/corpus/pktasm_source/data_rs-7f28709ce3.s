N rsreset
a rb 1
b rw 1
c rd 1
 inform 0,"%d %d %d %d",a,b,c,__rs
 rsset 3
 rw -2
d rb 0
 inform 0,"%d %d",d,__rs
 rsreset 7
e rd 2
 inform 0,"%d %d",e,__rs()
