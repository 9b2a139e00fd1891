// The run's output files: creation under their final names, checked writes and
// seeks, and the finish that closes them and, after errors or an interruption,
// deletes them again.
#include "output/output_files.h"

#include <limits>

#include "core/core_state.h"
#include "core/diag.h"
#include "core/text.h"
#include "host/host.h"
#include "output/object_writer.h"
#include "output/output_state.h"
#include "output/vxe_format.h"

namespace pkt {

namespace {

constexpr std::size_t MaxOutputFiles = 254;

const char* object_extension(const Settings& s) {
  if (s.linkable) return "obj";
  if (s.binary) return "bin";
  return "vxe";
}

bool writes_vxe(const Settings& s) { return !s.linkable && !s.binary; }

// Closes f if it is open and, when discard is set, deletes it by the name it
// was created under.
void finish_file(OutputFile& f, bool discard) {
  if (f.handle) host::close(f.handle);
  f.handle = nullptr;
  if (!discard || f.name.empty()) return;
  if (!host::remove_file(f.name)) host::console_puts("\nError : could not delete output file\n");
  f.name.clear();
}

}  // namespace

bool open_output() {
  const Settings& s = core_state().settings;
  if (s.no_object) return true;
  std::string name = add_default_extension(s.object, object_extension(s));
  host::File* f = create_output_file(name);
  if (!f) {
    set_arg_text(0, name.c_str());
    report_error("Could not open file '%s'");
    return false;
  }
  if (writes_vxe(s)) write_output(f, VxeHeader, sizeof VxeHeader);
  if (s.linkable) open_object(f);
  return true;
}

host::File* create_output_file(const std::string& name, int number) {
  auto& files = output_state().files;
  if (files.size() >= MaxOutputFiles) return nullptr;
  host::File* f = host::open_write(name);
  if (f) files.push_back({f, name, number});
  return f;
}

OutputFile* output_file(int number) {
  for (OutputFile& f : output_state().files)
    if (f.number == number && f.handle) return &f;
  return nullptr;
}

void write_output(host::File* f, const void* bytes, std::size_t n) {
  // One record of the stream can stand for gigabytes (a fill): Ctrl-C is taken between its pieces.
  if (host::interrupt_requested()) poll_user_abort();
  if (!host::write(f, bytes, n)) fatal_error("Error writing object file");
}

void seek_output(host::File* f, std::int64_t offset) {
  if (offset < 0) fatal_error("Attempt to seek before start of file");
  // A seek only moves where the next write goes: a write that failed is
  // reported by the next write or when the file is closed.
  if (offset > std::numeric_limits<long>::max() || !host::seek(f, static_cast<long>(offset)))
    fatal_error("Seek in output file failed");
}

void close_output_file(OutputFile& f) {
  if (!f.handle) return;
  if (!host::flush(f.handle)) fatal_error("Error writing object file");
  const bool closed = host::close(f.handle);
  f.handle = nullptr;
  if (!closed) report_error("Error closing file");
}

void finish_output_files(bool discard) {
  OutputState& out = output_state();
  finish_file(out.symbol_file, discard);
  for (auto& f : out.files) finish_file(f, discard);
}

}  // namespace pkt
