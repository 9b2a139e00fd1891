aPHDRS { image PT_LOAD FLAGS(7); }
