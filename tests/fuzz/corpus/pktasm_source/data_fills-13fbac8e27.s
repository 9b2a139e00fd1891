\ dcbb 3,later
later
