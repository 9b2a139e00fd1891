>early equ 6
list equs {a,b,c}
plain equs "abc"
