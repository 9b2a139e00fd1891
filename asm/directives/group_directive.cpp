// The group directive: the label names a new group with the attributes given,
// which may send it and the groups after it to an output file of their own.
#include <string>

#include "core/core_state.h"
#include "core/diag.h"
#include "core/ext_numbers.h"
#include "directives/directive_handlers.h"
#include "directives/group_attributes.h"
#include "output/output_files.h"
#include "sections/sections.h"
#include "symbols/labels.h"
#include "symbols/section_names.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

constexpr int MaxGroupFiles = 253;

// Creates the output file a file attribute names; its number.
int create_group_file(const std::string& name) {
  SectionState& ss = sections_state();
  if (ss.file_count >= MaxGroupFiles) error_and_recover("Too many output files specified");
  const int number = ss.file_count + 1;
  if (!create_output_file(name, number)) {
    set_arg_text(0, name.c_str());
    report_error("Could not open file '%s'");
    error_and_recover("Error creating output file");
  }
  ss.file_count = number;
  return number;
}

// With linkable output the linker places the group: only the flags count.
void set_placement(Group& g, const GroupAttributes& a) {
  g.org = a.org;
  g.obj = a.obj;
  g.end_given = a.end;
  g.size_limit = a.size_limit;
  g.fill = a.fill;
  g.has_fill = a.has_fill;
}

}  // namespace

Symbol* new_name_from_label() {
  Symbol* label = require_label();
  if (symbols_state().label.state == LabelState::Existing) err_multiply_defined(label);
  undefine_new_label(label);
  return label;
}

Group* define_group(Symbol* name, const GroupAttributes& a) {
  const bool linkable = core_state().settings.linkable;
  SectionState& ss = sections_state();
  if (ss.group_count >= MaxGroups) error_and_recover("Too many different groups");
  if (a.has_file && !linkable) ss.current_file = create_group_file(a.file);
  Group* g = create_group(name, a.flags);
  g->file = ss.current_file;
  g->ext_number = linkable ? take_ext_number() : 1;
  if (a.overlays) g->family = a.overlays->family;
  if (!linkable) set_placement(*g, a);
  if (ss.group_defined) ss.group_defined(*g);
  return g;
}

void directive_group(const std::uint8_t* p) {
  Symbol* name = new_name_from_label();
  define_group(name, read_group_attributes(p));
}

}  // namespace pkt
