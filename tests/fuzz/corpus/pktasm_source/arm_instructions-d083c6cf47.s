E ldr r0,[r1,#-4]
 ldr r0,[r1]
 str r0,[r1,#4]!
 ldr r0,[r1],#4
 ldr r0,[r1,r2]
 ldr r0,[r1,-r2,lsl #2]!
 ldr r0,[r1],-r2,asr #3
 strb r0,[r1,+r2]
 ldrt r0,[r1],#4
 ldrt r0,[r1]
 strbt r0,[r1],r2
 ldr r0,[r1,#-0]
