? inform 0,"%d",def(@l)
