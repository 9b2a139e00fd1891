// The second pass's running state, shared by its parts: where the code has been
// handed on up to, the location, the current section and the writers of the
// output files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "output/output_writer.h"

namespace pkt {

struct Record;
struct Section;

// Fills, reservations and included binary files go out in pieces of at most
// this many bytes.
inline constexpr std::size_t OutputPieceSize = 16384;

struct PassState {
  const std::uint8_t* written_to = nullptr;  // the code before it has been handed on
  std::uint32_t location = 0;                // org address of the byte at written_to
  const Section* section = nullptr;          // the current section, once one is entered
  bool bss = false;                          // the current section lies in a bss group
  bool section_seen = false;                 // a section switch has been replayed
  bool linkable = false;                     // linkable output
  OutputWriter* main = nullptr;              // the main output file's writer; nullptr: none
  OutputWriter* writer = nullptr;            // the writer of the current section's file
  std::unique_ptr<OutputWriter> main_owned;
  std::vector<std::unique_ptr<OutputWriter>> group_writers;  // by output file number
  std::unique_ptr<OutputWriter> symbols;                     // the symbol file's debug records; nullptr: none
  std::vector<std::uint8_t> piece;                           // OutputPieceSize bytes for fills and files
};

// Writers (pass_writers.cpp): the main file's writer for the output kind, and
// the writer of the file a section's bytes go to.
void open_writers(PassState& st);
OutputWriter* writer_for(PassState& st, const Section* section);
void finish_writers(PassState& st);

// Handing bytes on (second_pass.cpp): the code up to a position, and any
// other bytes at the location; the location advances by what was handed on,
// also when nothing can be written.
void write_code_to(PassState& st, const std::uint8_t* position);
void hand_on(PassState& st, const std::uint8_t* bytes, std::size_t n);
// The record's expression evaluated with the final values; false when that
// raised an error.
bool evaluate_record(const Record& r, std::int32_t* value);
// Whether bytes reach a file: there is one for the current section and no
// error has been counted.
bool writing(const PassState& st);
// Reports "Initialised data in BSS section" when the current section is in a
// bss group; true then.
bool refused_in_bss(const PassState& st);
// With linkable output, bytes before the first section switch: "Code generated
// before first section directive"; true then.
bool refused_before_section(const PassState& st);

// The records that write more than stored code (bulk_records.cpp).
void replay_fill(PassState& st, const Record& r);
void replay_reserve(PassState& st, const Record& r);
void replay_included_binary(PassState& st, const Record& r);

}  // namespace pkt
