// The writers of the executable outputs, each over an open output file: the
// vxe executable, the pure binary image (also every group's own file) and the
// Motorola S-records.
#pragma once
#include <cstdint>
#include <memory>

#include "output/output_writer.h"

namespace pkt {

namespace host {
struct File;
}

// Load records at their addresses, the entry point as a register value record
// (or, in download mode, in the register block), and the end byte. The header
// was written when the file was created.
std::unique_ptr<OutputWriter> make_vxe_writer(host::File* f, bool download);
// Bytes at (address - base) in the file.
std::unique_ptr<OutputWriter> make_binary_writer(host::File* f, std::uint32_t base);
// S3 records of at most 16 bytes, and an S7 end record with the base address.
std::unique_ptr<OutputWriter> make_srecord_writer(host::File* f, std::uint32_t base);

}  // namespace pkt
