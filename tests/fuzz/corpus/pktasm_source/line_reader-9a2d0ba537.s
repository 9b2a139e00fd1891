3No closing quote on string
 dcb 'abc
