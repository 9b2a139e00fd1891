W radix 1
 radix 17
