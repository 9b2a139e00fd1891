rOnly one of /p and /l may be specified
