5Initialised data in BSS section
Initialised data in BSS section
