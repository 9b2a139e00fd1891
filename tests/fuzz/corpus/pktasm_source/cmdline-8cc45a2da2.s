MToo many include paths specified
