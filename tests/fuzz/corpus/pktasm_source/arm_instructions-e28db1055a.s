/ stmfd sp!,{r0-r3,lr}
 ldmfd sp!,{r0-r3,pc}^
 ldmia r0,{r5,r1,r1}
 stmed r0,{r1}
 ldmea r0,{r1}
 ldmib r0!,{r0-r15}
 stmfa r0,{r1}
 ldmfa r0,{r1}
 stmea r0,{r1}
 ldmed r0,{r1}
 stmdb r0,{r1}
 ldmda r0,{r1}
