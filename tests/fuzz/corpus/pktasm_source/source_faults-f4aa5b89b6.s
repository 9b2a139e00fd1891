the run went on after Ctrl-C
