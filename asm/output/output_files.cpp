// The run's output files: creation under their final names, and the finish that
// closes them and, after errors or an interruption, deletes them again.
#include "output/output_files.h"

#include "core/core_state.h"
#include "core/diag.h"
#include "core/text.h"
#include "host/host.h"
#include "output/output_state.h"

namespace pkt {

namespace {

constexpr std::size_t MaxOutputFiles = 254;

const char* object_extension(const Settings& s) {
  if (s.linkable) return "obj";
  if (s.binary) return "bin";
  return "vxe";
}

// Closes f and, when discard is set, deletes it by the name it was created under.
void finish_file(OutputFile& f, bool discard) {
  if (!f.handle) return;
  host::close(f.handle);
  f.handle = nullptr;
  if (discard && !host::remove_file(f.name)) host::console_puts("\nError : could not delete output file\n");
}

}  // namespace

bool open_output() {
  const Settings& s = core_state().settings;
  if (s.no_object) return true;
  std::string name = add_default_extension(s.object, object_extension(s));
  if (create_output_file(name)) return true;
  set_arg_text(0, name.c_str());
  report_error("Could not open file '%s'");
  return false;
}

host::File* create_output_file(const std::string& name) {
  auto& files = output_state().files;
  if (files.size() >= MaxOutputFiles) return nullptr;
  host::File* f = host::open_write(name);
  if (f) files.push_back({f, name});
  return f;
}

void finish_output_files(bool discard) {
  OutputState& out = output_state();
  finish_file(out.symbol_file, discard);
  for (auto& f : out.files) finish_file(f, discard);
}

}  // namespace pkt
