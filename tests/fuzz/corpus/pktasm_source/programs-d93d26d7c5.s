PHDRS { image PT_LOAD FLAGS(7); }
