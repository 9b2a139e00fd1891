// The section directive: the plain form 'section name[,group|,?]' selects or
// creates a section, the labelled form 'name section [attr,...]' creates a
// section in a new group '~name'; both take the alignment letters b, w and d.
#include <algorithm>
#include <string>

#include "core/core_state.h"
#include "core/diag.h"
#include "core/ext_numbers.h"
#include "directives/directive_handlers.h"
#include "directives/group_attributes.h"
#include "directives/section_switch.h"
#include "emit/emission.h"
#include "emit/emit_state.h"
#include "input/lexical.h"
#include "input/tokens.h"
#include "output/listing.h"
#include "sections/sections.h"
#include "symbols/section_names.h"
#include "symbols/symbol_table.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

using Text = const std::uint8_t*;

constexpr std::uint8_t AnyGroupMark = '?';
constexpr char GroupNamePrefix = '~';

// The group a plain section statement names after its comma: a group, '?'
// (any group) or none.
struct GroupChoice {
  Group* group = nullptr;
  bool any = false;
};

// Whether anything took room before the first section: stored bytes, or the
// location moved other than by org.
bool flat_code_generated() {
  const BlockChain& code = emit_state().code;
  const bool stored = code.current != code.first || code.out != code.first->data;
  return stored || real_location() != sections_state().org_pc;
}

void begin_section_statement() {
  if (core_state().settings.debug_info) record_debug_block_end();
  if (sections_state().section_count == 0 && flat_code_generated())
    error_and_recover("Code generated before first section directive");
}

GroupChoice read_group_choice(Text* p) {
  GroupChoice choice;
  if (**p == AnyGroupMark) {
    ++*p;
    choice.any = true;
    return choice;
  }
  if (!starts_name(**p)) error_and_recover("Illegal group name");
  Symbol* name = find_or_create(*p);
  *p = scan_name(*p);
  choice.group = group_of_symbol(name);
  if (!choice.group) {
    set_arg_symbol(0, name);
    error_and_recover("'%n' is not a group");
  }
  return choice;
}

bool same_group(const Section& sec, const GroupChoice& choice) {
  return sec.any_group == choice.any && sec.group == choice.group;
}

Section* new_section(Symbol* name, const GroupChoice& choice, std::uint8_t align_class) {
  if (sections_state().section_count >= MaxSections) error_and_recover("Too many different sections");
  Section* sec = create_section(name, choice.group, align_class);
  sec->any_group = choice.any;
  sec->ext_number = core_state().settings.linkable ? take_ext_number() : 1;
  return sec;
}

void plain_section(Text p, std::uint8_t align_class) {
  if (!starts_name(*p)) error_and_recover("Illegal section name");
  Symbol* name = find_or_create(p);
  p = scan_name(p);
  GroupChoice choice;
  const bool group_given = *p == ',';
  if (group_given) {
    ++p;
    choice = read_group_choice(&p);
  }
  expect_end(p);
  Section* sec = section_of_symbol(name);
  if (sec && group_given && !same_group(*sec, choice))
    error_and_recover("Section was previously in a different group");
  if (!sec && is_defined(name)) {
    set_arg_symbol(0, name);
    error_and_recover("'%n' is not a section");
  }
  if (!sec) sec = new_section(name, choice, align_class);
  switch_to_section(sec, align_class);
}

// The labelled form: the label names a new section in a new group, whose name
// is the section's with '~' in front.
void labelled_section(Text p, std::uint8_t align_class) {
  Symbol* name = new_name_from_label();
  if (sections_state().section_count >= MaxSections) error_and_recover("Too many different sections");
  const GroupAttributes attributes = read_group_attributes(p);
  const std::string group_name = GroupNamePrefix + std::string(name->name_view());
  Symbol* group_symbol = find_or_create(group_name);
  if (is_defined(group_symbol)) err_multiply_defined(group_symbol);
  GroupChoice choice;
  choice.group = define_group(group_symbol, attributes);
  switch_to_section(new_section(name, choice, align_class), align_class);
}

void section_statement(Text p, std::uint8_t align_class) {
  begin_section_statement();
  if (symbols_state().label.symbol)
    labelled_section(p, align_class);
  else
    plain_section(p, align_class);
}

// The padding a class asks for: to an even location, or to a multiple of 4.
std::uint32_t alignment_of(std::uint8_t align_class) {
  if (align_class == AlignWord) return 4;
  return align_class == AlignHalf ? 2 : 1;
}

}  // namespace

void switch_to_section(Section* sec, std::uint8_t align_class) {
  enter_section(sec);
  LocationState& loc = sections_state().loc;
  record_section_switch(sec, loc.pc);
  record_instruction_set(core_state().opts.mode);
  sec->align_class = std::max(sec->align_class, align_class);
  const std::uint32_t size = alignment_of(sec->align_class);
  if (const std::uint32_t pad = (size - loc.pc % size) % size) reserve_space(pad);
  loc.start_pc = loc.pc;
  list_refresh_location();  // the line is listed where the section goes on, without the padding
}

void directive_section(const std::uint8_t* p) { section_statement(p, AlignWord); }
void directive_sectionb(const std::uint8_t* p) { section_statement(p, AlignByte); }
void directive_sectionw(const std::uint8_t* p) { section_statement(p, AlignHalf); }
void directive_sectiond(const std::uint8_t* p) { section_statement(p, AlignWord); }

}  // namespace pkt
