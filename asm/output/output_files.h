// The output files of a run (object, executable, binary or S-record files and
// the symbol file): created by name, written through checked calls, closed at
// the end of the second pass or at the finish of the run, and deleted at the
// finish when the assembly counted errors.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace pkt {

namespace host {
struct File;
}
struct OutputFile;

// Creates the main output file (number 0) from the object name with its default
// extension, and writes its header where the format has one; does nothing
// without an object name. Reports "Could not open file '%s'" and returns false
// when it cannot be created.
bool open_output();
// Creates an output file with its number and registers it; nullptr when it
// cannot be created.
host::File* create_output_file(const std::string& name, int number = 0);
// The open output file of that number, or nullptr.
OutputFile* output_file(int number);

// Writes to an output file; a failure ends the run with "Error writing object file", and
// a pending interruption ends it before the write.
void write_output(host::File* f, const void* bytes, std::size_t n);
// Moves an output file's position to offset; a negative offset ends the run
// with "Attempt to seek before start of file", a failed seek with "Seek in
// output file failed".
void seek_output(host::File* f, std::int64_t offset);
// Writes out and closes an output file ("Error closing file" when closing fails);
// it is still deleted at the finish after errors.
void close_output_file(OutputFile& f);

// Closes every output file and the symbol file; deletes them when discard is set.
void finish_output_files(bool discard);

}  // namespace pkt
