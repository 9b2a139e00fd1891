// Sections and groups by name: creating the record for a name symbol (which
// then names it), and finding the record a section or group symbol names.
#pragma once
#include <cstdint>

#include "sections/sections.h"

namespace pkt {

struct Symbol;

// Creates a section for the name symbol, which becomes a section symbol;
// nullptr when 1024 sections exist.
Section* create_section(Symbol* name, Group* group, std::uint8_t align_class);
// Creates a group for the name symbol, which becomes a group symbol; nullptr
// when 256 groups exist.
Group* create_group(Symbol* name, std::uint8_t flags);
// The section a section symbol names, and the group a group symbol names.
Section* section_of_symbol(const Symbol* sym);
Group* group_of_symbol(const Symbol* sym);

}  // namespace pkt
