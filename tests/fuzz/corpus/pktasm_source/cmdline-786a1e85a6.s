(Expecting options after /O
