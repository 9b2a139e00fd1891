9(COMMAND LINE) : Error : Expression must evaluate
