+) : Warning : Forward reference to redefinable symbol
