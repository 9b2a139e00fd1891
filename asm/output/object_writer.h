// The linkable object file (/l): its header and group records, written while
// the source is read, and the writer the second pass feeds, which writes the
// section definitions, the code with its patches and debug records, and the
// symbols at the end.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "output/output_writer.h"

namespace pkt {

namespace host {
struct File;
}

// Writes the header and the processor record to the new object file, and has
// every group defined from now on written as a group record.
void open_object(host::File* f);

// Writes the code up to a position of the code store (the second pass's own
// rule), so that the records waiting for it can follow.
using CodeFlush = std::function<void(const std::uint8_t* position)>;

// The writer of the second pass; its start writes the section definitions and,
// with /z or /zd, the source file names.
std::unique_ptr<OutputWriter> make_object_writer(host::File* f, CodeFlush flush);

}  // namespace pkt
