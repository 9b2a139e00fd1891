ithe run went on after Ctrl-C
