n one <a\>b>
 two
