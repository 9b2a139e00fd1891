Expecting options after /O
