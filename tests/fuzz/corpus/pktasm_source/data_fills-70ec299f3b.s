F dcbb 0,undefined_symbol
 dcbd 0
