// Section and group symbols: a section symbol's value is its section's index
// and its aux the group's symbol; a group symbol's value holds the attribute
// flags in its low byte and the group's index in the next.
#include "symbols/section_names.h"

#include "symbols/symbol_table.h"

namespace pkt {

namespace {
constexpr int GroupIndexShift = 8;
constexpr std::intptr_t GroupIndexMask = 0xFF;
}  // namespace

Section* create_section(Symbol* name, Group* group, std::uint8_t align_class) {
  Section* sec = add_section(name, group, align_class);
  if (sec && name) {
    name->flags = SymSection;
    name->value = sec->index;
    name->aux = group ? group->symbol : nullptr;
  }
  return sec;
}

Group* create_group(Symbol* name, std::uint8_t flags) {
  Group* grp = add_group(name, flags);
  if (grp && name) {
    name->flags = SymGroup;
    name->value = flags | (grp->index << GroupIndexShift);
  }
  return grp;
}

Section* section_of_symbol(const Symbol* sym) {
  if (!sym || sym->flags != SymSection) return nullptr;
  return section_at(static_cast<std::size_t>(sym->value));
}

Group* group_of_symbol(const Symbol* sym) {
  if (!sym || sym->flags != SymGroup) return nullptr;
  return group_at(static_cast<std::size_t>((sym->value >> GroupIndexShift) & GroupIndexMask));
}

}  // namespace pkt
