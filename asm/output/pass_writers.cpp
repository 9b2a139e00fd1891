// The writers the second pass feeds: the main output file's, chosen by the
// output kind, and those of the groups' own files, which take the bytes of
// their groups' sections.
#include "core/core_state.h"
#include "output/object_writer.h"
#include "output/output_files.h"
#include "output/output_state.h"
#include "output/pass_state.h"
#include "output/symbol_file.h"
#include "output/writers.h"
#include "sections/sections.h"

namespace pkt {

namespace {

std::unique_ptr<OutputWriter> main_writer(PassState& st) {
  const Settings& s = core_state().settings;
  OutputFile* f = output_file(0);
  if (!f) return nullptr;
  if (s.linkable)
    return make_object_writer(f->handle, [&st](const std::uint8_t* p) { write_code_to(st, p); });
  const std::uint32_t base = sections_state().base_org;
  if (s.srecords) return make_srecord_writer(f->handle, base);
  if (s.binary) return make_binary_writer(f->handle, base);
  return make_vxe_writer(f->handle, s.download_target >= 0);
}

// A group file's base: the org address of the group whose file attribute
// created it, the first group that writes to it.
std::uint32_t group_file_base(int number) {
  SectionState& ss = sections_state();
  for (std::size_t i = 0; i < ss.group_count; ++i)
    if (ss.groups[i].file == number) return static_cast<std::uint32_t>(ss.groups[i].org);
  return 0;
}

OutputWriter* group_writer(PassState& st, int number) {
  auto& writers = st.group_writers;
  if (writers.size() <= static_cast<std::size_t>(number)) writers.resize(number + 1);
  if (!writers[number]) {
    OutputFile* f = output_file(number);
    if (!f) return nullptr;
    writers[number] = make_binary_writer(f->handle, group_file_base(number));
  }
  return writers[number].get();
}

}  // namespace

void open_writers(PassState& st) {
  st.main_owned = main_writer(st);
  st.main = st.writer = st.main_owned.get();
  st.symbols = make_symbol_debug_writer();
  st.piece.resize(OutputPieceSize);
  if (st.main) st.main->start();
}

OutputWriter* writer_for(PassState& st, const Section* section) {
  const int number = section->group ? section->group->file : 0;
  // S-records hold everything in the main file.
  if (number == 0 || core_state().settings.srecords) return st.main;
  return group_writer(st, number);
}

void finish_writers(PassState& st) {
  for (auto& w : st.group_writers)
    if (w) w->finish();
  if (st.main) st.main->finish();
  if (st.symbols) st.symbols->finish();
}

}  // namespace pkt
