Too many include paths specified
