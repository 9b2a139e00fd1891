cToo many equates specified
