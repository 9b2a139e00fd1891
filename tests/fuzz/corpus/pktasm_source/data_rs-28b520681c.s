dx rb 1
x rb 1
 inform 0,"%d",__rs
