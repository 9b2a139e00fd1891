) : Error : Too many external symbols ( > 65535 )
