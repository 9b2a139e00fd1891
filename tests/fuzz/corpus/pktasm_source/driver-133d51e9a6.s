t* A source of comments, blank lines and labels

start
loop:   ; a label with a colon
  inner:
@local
last