 one <a\>b>
 two
