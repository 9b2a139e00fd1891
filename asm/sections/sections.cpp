// The section and group tables: adding the records and switching the current section.
#include "sections/sections.h"

namespace pkt {

// Hands out section and group records from fixed arrays and moves the location counter between
// sections. A record's index is its place in the array, which is how section_at and group_at find
// it again. While a section is current its counter runs in loc.pc, and the record's own location
// stays behind until save_location copies it back.
Section* add_section(Symbol* name, Group* group, std::uint8_t align_class) {
  SectionState& st = sections_state();
  if (st.section_count >= MaxSections) return nullptr;
  Section& sec = st.sections[st.section_count];
  sec = Section{};
  sec.symbol = name;
  sec.index = static_cast<int>(st.section_count++);
  sec.group = group;
  sec.align_class = align_class;
  st.loc.sections_in_use = true;
  return &sec;
}

Group* add_group(Symbol* name, std::uint8_t flags) {
  SectionState& st = sections_state();
  if (st.group_count >= MaxGroups) return nullptr;
  Group& grp = st.groups[st.group_count];
  grp = Group{};
  grp.symbol = name;
  grp.index = static_cast<std::uint8_t>(st.group_count++);
  grp.flags = flags;
  grp.family = grp.index;
  return &grp;
}

void save_location() {
  LocationState& loc = sections_state().loc;
  if (loc.section) loc.section->location = loc.pc;
}

std::uint32_t real_location() {
  const SectionState& st = sections_state();
  if (!st.obj.active) return st.loc.pc;
  // With saved_pc 0x100, address 0x8000 and pc 0x8010, the result is 0x110.
  return st.loc.pc - st.obj.address + st.obj.saved_pc;
}

void enter_section(Section* sec) {
  LocationState& loc = sections_state().loc;
  // Saved before the switch, so entering the section that is already current reloads the same
  // counter.
  save_location();
  loc.section = sec;
  loc.pc = sec ? sec->location : 0;
}

Section* section_at(std::size_t index) {
  SectionState& st = sections_state();
  return index < st.section_count ? &st.sections[index] : nullptr;
}

Group* group_at(std::size_t index) {
  SectionState& st = sections_state();
  return index < st.group_count ? &st.groups[index] : nullptr;
}

}  // namespace pkt
