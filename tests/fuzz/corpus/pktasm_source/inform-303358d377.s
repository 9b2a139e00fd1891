P inform 0,"%D|%H|%S",-5,-1,'it''s'
