// The debugger's symbol file ("MND" version 1): created at its first write, it
// takes the debug records of the second pass (executable and binary output
// only), then the final value of every label and, under /w, every equate; the
// unit number goes into its header last.
#pragma once
#include <memory>

#include "output/output_writer.h"

namespace pkt {

// The second pass's writer of the debug records: line marks (a line record is
// held back until a mark at another address, so the last mark at an address
// counts), debug block ends and instruction sets. nullptr when no symbol file
// is to be written.
std::unique_ptr<OutputWriter> make_symbol_debug_writer();

// After a second pass without errors: the symbol records (the symbol table in
// bucket order, then the retired local labels), the unit number in the
// header, and the close ("Error closing file" when it fails). Nothing without
// a symbol file name.
void write_symbol_file();

}  // namespace pkt
