// The symbol part of the linkable object file, and the imports that /x makes
// of the names still undefined after the source pass.
#pragma once

namespace pkt {

namespace host {
struct File;
}

// Every undefined symbol becomes an imported one, numbered in symbol table
// order (linkable output with /x only).
void import_undefined_symbols();

// The symbol records, written at the end record: the symbol table in bucket
// order, then the local labels retired for the symbol file. Imported symbols,
// exported ones and, with /g, the other labels and values (equates only with
// /w). Reports "XREF'd symbol %n is defined in this program" and "XDEF'd
// symbol %n not defined".
void object_symbols(host::File* f);

}  // namespace pkt
