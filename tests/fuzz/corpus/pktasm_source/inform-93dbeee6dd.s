: inform 0,"%d",undefined
