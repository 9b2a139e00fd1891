(COMMAND LINE) : Error : Expression must evaluate
