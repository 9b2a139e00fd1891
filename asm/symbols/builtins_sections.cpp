// The built-in functions on sections and groups. Addresses fixed only by the
// layout after the source pass become deferred operand items that the second
// pass evaluates; sizes so far and alignments are known at once.
#include <cstddef>

#include "core/core_state.h"
#include "input/lexical.h"
#include "sections/sections.h"
#include "symbols/builtin_params.h"
#include "symbols/expr.h"
#include "symbols/section_names.h"
#include "symbols/symbol_table.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

void require_sections() {
  if (!sections_state().loc.sections_in_use) error_and_recover("Function only available when using sections");
}

// A name or '*' parameter after the '(' of a section function.
struct NameParam {
  bool star = false;
  Symbol* sym = nullptr;
};

NameParam name_param(const std::uint8_t** p, bool allow_star, const char* error) {
  NameParam param;
  if (allow_star && is_star_param(*p)) {
    param.star = true;
    ++*p;
  } else if (starts_name(**p)) {
    param.sym = find_or_create(*p);
    *p = scan_name(*p);
  } else {
    error_and_recover(error);
  }
  return param;
}

bool is_label(const Symbol* s) { return s->flags != SymAlias && (s->flags & SymRelocatable) && s->aux; }
Section* label_section(const Symbol* s) { return static_cast<Section*>(s->aux); }

// A label whose section has no group (and will get none from the layout) has
// no group address.
void require_label_group(const Symbol* s, const char* error) {
  const Section* sec = label_section(s);
  if (!sec->group && !sec->any_group) error_and_recover(error);
}

// The current section for '*'; a statement outside every section has none.
Section* current_section(const char* error) {
  Section* sec = sections_state().loc.section;
  if (!sec) error_and_recover(error);
  return sec;
}

const std::uint8_t* item_result(std::uint8_t type, const void* pointer, const std::uint8_t* p) {
  append_pointer_item(type, pointer);
  return p;
}

// Address (offset plus section base) minus the obj address of a group item.
void append_offset_in_group(std::int32_t offset, Section* sec, std::uint8_t group_type, const void* group) {
  const std::size_t left = symbols_state().expr.end;
  append_constant(offset);
  const std::size_t base = symbols_state().expr.end;
  append_pointer_item(ItemSectionBase, sec);
  append_operator(left, base, OpAdd);
  const std::size_t right = symbols_state().expr.end;
  append_pointer_item(group_type, group);
  append_operator(left, right, OpSub);
}

// The mask alignment() applies for a section's alignment class.
std::uint32_t alignment_mask(const Section* sec) {
  if (!sec) return 0;
  switch (sec->align_class) {
    case AlignByte: return 1;
    case AlignHalf: return 3;
    case AlignWord: return 15;
    default: return 0;
  }
}

// Size so far of a section: the location counter when it is current.
std::uint32_t size_so_far(const Section* sec) {
  const LocationState& loc = sections_state().loc;
  return sec == loc.section ? loc.pc : sec->location;
}

}  // namespace

// sect(x): obj base of a section, of a label's section, of the current section
// ('*'), or a group's obj address. Names not yet defined, and labels under
// linkable output, give the org address of their section in the second pass.
const std::uint8_t* fn_sect(const std::uint8_t* p) {
  constexpr const char* error = "sect's parameter must be a defined name";
  require_sections();
  p = open_paren(p);
  NameParam x = name_param(&p, true, error);
  p = close_paren(p);
  if (x.star) return item_result(ItemSectObj, current_section(error), p);
  Symbol* s = x.sym;
  if (Section* sec = section_of_symbol(s)) return item_result(ItemSectObj, sec, p);
  if (Group* grp = group_of_symbol(s)) return item_result(ItemGroupObj, grp, p);
  if (!is_defined(s) || (is_label(s) && core_state().settings.linkable))
    return item_result(ItemLabelSectOrg, s, p);
  if (is_label(s)) return item_result(ItemSectObj, label_section(s), p);
  error_and_recover(error);
}

// offset(x): the address of x within its group; '*' is the statement's start.
const std::uint8_t* fn_offset(const std::uint8_t* p) {
  constexpr const char* error = "offset's parameter must be a defined name";
  require_sections();
  p = open_paren(p);
  NameParam x = name_param(&p, true, error);
  p = close_paren(p);
  if (x.star) {
    Section* sec = current_section(error);
    if (!sec->group) error_and_recover(error);
    append_offset_in_group(static_cast<std::int32_t>(sections_state().loc.start_pc), sec, ItemGroupObj,
                           sec->group);
  } else if (is_label(x.sym)) {
    require_label_group(x.sym, error);
    append_offset_in_group(static_cast<std::int32_t>(x.sym->value), label_section(x.sym), ItemLabelGroupObj,
                           x.sym);
  } else if (!is_defined(x.sym)) {
    const std::size_t left = symbols_state().expr.end;
    append_pointer_item(ItemSymbol, x.sym);
    const std::size_t right = symbols_state().expr.end;
    append_pointer_item(ItemLabelGroupObj, x.sym);
    append_operator(left, right, OpSub);
  } else {
    error_and_recover(error);
  }
  return p;
}

// group(x): the obj address of a group, of a section's group, of a label's group
// or of the current section's group ('*').
const std::uint8_t* fn_group(const std::uint8_t* p) {
  constexpr const char* error = "group's parameter must be a defined name";
  require_sections();
  p = open_paren(p);
  NameParam x = name_param(&p, true, error);
  p = close_paren(p);
  Section* sec = x.star ? current_section(error) : section_of_symbol(x.sym);
  if (sec) {
    if (!sec->group) error_and_recover(error);
    return item_result(ItemGroupObj, sec->group, p);
  }
  if (Group* grp = group_of_symbol(x.sym)) return item_result(ItemGroupObj, grp, p);
  if (is_label(x.sym)) require_label_group(x.sym, error);
  if (is_label(x.sym) || !is_defined(x.sym)) return item_result(ItemLabelGroupObj, x.sym, p);
  error_and_recover(error);
}

namespace {

// A function whose parameter must be a group: grouporg, groupend.
Group* group_param(const std::uint8_t** p, const char* error) {
  require_sections();
  *p = open_paren(*p);
  Group* grp = group_of_symbol(name_param(p, false, error).sym);
  if (!grp) error_and_recover(error);
  *p = close_paren(*p);
  return grp;
}

// A function whose parameter must be a section name: sectsize, sectend.
Section* section_param(const std::uint8_t** p, const char* error) {
  require_sections();
  *p = open_paren(*p);
  Section* sec = section_of_symbol(name_param(p, false, error).sym);
  if (!sec) error_and_recover(error);
  *p = close_paren(*p);
  return sec;
}

}  // namespace

const std::uint8_t* fn_grouporg(const std::uint8_t* p) {
  Group* grp = group_param(&p, "grouporg's parameter must be a group");
  return item_result(ItemGroupOrg, grp, p);
}

const std::uint8_t* fn_groupend(const std::uint8_t* p) {
  Group* grp = group_param(&p, "groupend's parameter must be a group name");
  return item_result(ItemGroupEnd, grp, p);
}

const std::uint8_t* fn_sectend(const std::uint8_t* p) {
  Section* sec = section_param(&p, "sectend's parameter must be a section name");
  return item_result(ItemSectEnd, sec, p);
}

const std::uint8_t* fn_sectsize(const std::uint8_t* p) {
  Section* sec = section_param(&p, "sectsize's parameter must be a section name");
  return result(static_cast<std::int32_t>(size_so_far(sec)), p);
}

// groupsize(g): the sizes so far of all sections of the group.
const std::uint8_t* fn_groupsize(const std::uint8_t* p) {
  Group* grp = group_param(&p, "groupsize's parameter must be a group name");
  LocationState& loc = sections_state().loc;
  if (loc.section) loc.section->location = loc.pc;
  const SectionState& st = sections_state();
  std::uint32_t total = 0;
  for (std::size_t i = 0; i < st.section_count; ++i) {
    if (st.sections[i].group == grp) total += st.sections[i].location;
  }
  return result(static_cast<std::int32_t>(total), p);
}

// alignment(x): a label's offset masked by its section's alignment class, an
// absolute symbol's value, or for '*' the statement's start location (masked by
// the current section's class when sections are in use).
const std::uint8_t* fn_alignment(const std::uint8_t* p) {
  constexpr const char* error = "alignment's parameter must be a defined name";
  p = open_paren(p);
  std::uint32_t value;
  if (is_star_param(p)) {
    const LocationState& loc = sections_state().loc;
    value = sections_state().loc.start_pc;
    if (loc.sections_in_use) value &= alignment_mask(loc.section);
    ++p;
  } else {
    if (!starts_name(*p)) error_and_recover(error);
    const Symbol* s = lookup(p);
    p = scan_name(p);
    if (!s || s->flags == SymAlias) error_and_recover(error);
    if (s->flags & (SymAbsolute | SymRedefinable))
      value = static_cast<std::uint32_t>(s->value);
    else if (is_label(s))
      value = static_cast<std::uint32_t>(s->value) & alignment_mask(label_section(s));
    else
      error_and_recover(error);
  }
  return result(static_cast<std::int32_t>(value), close_paren(p));
}

}  // namespace pkt
