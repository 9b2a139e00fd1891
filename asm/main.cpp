// pktasm program entry: hands the command line to the assembler library.
#include "run/assembly.h"

int main(int argc, char** argv) { return pkt::assembler_main(argc, argv); }
