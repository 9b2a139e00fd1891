Too many equates specified
