I* star comment ' unclosed
 nop ; semi

   	 
;only
 lab
