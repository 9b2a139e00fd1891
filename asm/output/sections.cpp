// The section and group tables: creating the records, switching the current
// section, and finding the record a section or group symbol names.
#include "output/sections.h"

#include "shell/state.h"
#include "symbols/symbol_table.h"

namespace pkt {

// Hands out section and group records from the arrays in the section state and links each with its
// symbol both ways: the record keeps the symbol, and the symbol's value keeps the index from which
// the lookups find the record again. A full table gives nullptr and leaves the symbol untouched.
// The current section's running address lives in loc.pc, and enter_section swaps it with the one
// stored in the record.
Section* create_section(Symbol* name, Group* group, std::uint8_t align_class) {
  SectionState& st = state().sections;
  if (st.section_count >= MaxSections) return nullptr;
  Section& sec = st.sections[st.section_count];
  sec = Section{};
  sec.symbol = name;
  sec.index = static_cast<int>(st.section_count++);
  sec.group = group;
  sec.align_class = align_class;
  if (name) {
    name->flags = SymSection;
    name->value = sec.index;
    name->aux = group ? group->symbol : nullptr;
  }
  state().loc.sections_in_use = true;
  return &sec;
}

Group* create_group(Symbol* name, std::uint8_t flags) {
  SectionState& st = state().sections;
  if (st.group_count >= MaxGroups) return nullptr;
  Group& grp = st.groups[st.group_count];
  grp = Group{};
  grp.symbol = name;
  grp.index = static_cast<std::uint8_t>(st.group_count++);
  grp.flags = flags;
  grp.family = grp.index;
  if (name) {
    name->flags = SymGroup;
    // Flags fill the low byte and the index sits above them: flags 2 and index 3 give 0x302.
    name->value = flags | (grp.index << 8);
  }
  return &grp;
}

void enter_section(Section* sec) {
  LocationState& loc = state().loc;
  // Saved before loc.section changes, so that coming back to this section resumes where it
  // stopped.
  if (loc.section) loc.section->location = loc.pc;
  loc.section = sec;
  loc.pc = sec ? sec->location : 0;
}

Section* section_of_symbol(const Symbol* sym) {
  if (!sym || sym->flags != SymSection) return nullptr;
  auto index = static_cast<std::size_t>(sym->value);
  SectionState& st = state().sections;
  // A negative value becomes a huge index in the cast and fails this bound too.
  return index < st.section_count ? &st.sections[index] : nullptr;
}

Group* group_of_symbol(const Symbol* sym) {
  if (!sym || sym->flags != SymGroup) return nullptr;
  auto index = static_cast<std::size_t>((sym->value >> 8) & 0xFF);
  SectionState& st = state().sections;
  return index < st.group_count ? &st.groups[index] : nullptr;
}

}  // namespace pkt
