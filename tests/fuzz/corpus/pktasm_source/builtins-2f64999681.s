Tifnc macros
 if ~strcmp(\1,\2)
