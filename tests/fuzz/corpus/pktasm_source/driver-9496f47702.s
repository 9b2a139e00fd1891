^
TAVI ARM version 2\.06


Assembly completed\.
0 error\(s\) from [1-9][0-9]* lines in [0-9]+\.[0-9][0-9] seconds
