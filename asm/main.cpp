// pktasm program entry: hands the command line to the assembler library.
#include "shell/driver.h"

int main(int argc, char** argv) { return pkt::assembler_main(argc, argv); }
