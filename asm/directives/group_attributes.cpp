// The attributes of a group: bss, bank, end, file, obj, org, over, size and
// word, each read by its own routine from the table below.
#include "directives/group_attributes.h"

#include <cctype>
#include <cstring>

#include "core/core_state.h"
#include "core/diag.h"
#include "input/lexical.h"
#include "input/tokens.h"
#include "sections/sections.h"
#include "symbols/expr.h"
#include "symbols/section_names.h"
#include "symbols/symbol_table.h"

namespace pkt {

namespace {

// Turns the comma-separated attribute text of a group into one GroupAttributes record.
// read_group_attributes takes each run of name characters, finds it in a table and calls the
// reader stored there, which consumes any bracketed operands and returns the position after them.
// The readers share the one record, so a second size or end replaces the values of the first.
// Errors leave through error_and_recover or a similar report, so the caller gets no half-filled
// record.
constexpr const char* Unrecognised = "Unrecognised attribute in group directive";
constexpr std::uint8_t AnyAddressMark = '?';
constexpr std::uint32_t FillByteMask = 0xFF;

using Text = const std::uint8_t*;

Text open_bracket(Text p) {
  if (*p != '(') error_and_recover(Unrecognised);
  return p + 1;
}

Text close_bracket(Text p) {
  if (*p != ')') err_missing_close_paren();
  return p + 1;
}

// Passes the position both as the start and as the place for the end, so the caller's pointer
// moves past the expression.
std::int32_t value(Text* p) { return eval_required(*p, p); }

// One expression between brackets.
std::int32_t bracketed_value(Text* p) {
  *p = open_bracket(*p);
  const std::int32_t v = value(p);
  *p = close_bracket(*p);
  return v;
}

Text read_bss(Text p, GroupAttributes& a) {
  a.flags |= GroupBss;
  return p;
}

Text read_word(Text p, GroupAttributes& a) {
  a.flags |= GroupWord;
  return p;
}

Text read_bank(Text p, GroupAttributes&) {
  bracketed_value(&p);
  return p;
}

Text read_end(Text p, GroupAttributes& a) {
  a.end = static_cast<std::uint32_t>(bracketed_value(&p));
  a.flags |= GroupEndGiven;
  return p;
}

Text read_file(Text p, GroupAttributes& a) {
  p = open_bracket(p);
  if (!is_string_token(*p)) error_and_recover("File name must be quoted");
  p = read_string(p, &a.file);
  if (*p != ')') error_and_recover("Missing ')' after file name");
  a.has_file = true;
  return p + 1;
}

// obj() follows the previous group, which must have a run address of its own
// or follow its own predecessor.
void require_previous_obj() {
  // With linkable output define_group copies no addresses into a group, so there is no earlier obj
  // to compare with.
  if (core_state().settings.linkable) return;
  const SectionState& ss = sections_state();
  const Group* prev = ss.group_count ? &ss.groups[ss.group_count - 1] : nullptr;
  if (!prev || (prev->obj < 0 && !(prev->flags & GroupObjFollows)))
    error_and_recover("Previous group was not obj'd");
}

Text read_obj(Text p, GroupAttributes& a) {
  p = open_bracket(p);
  if (*p == ')') {
    require_previous_obj();
    a.flags |= GroupObjFollows;
    a.obj = -1;
    return p + 1;
  }
  // The unsigned cast keeps the 64-bit field non-negative: an expression giving -1 is stored as
  // 4294967295 and cannot be mistaken for the -1 that means no address.
  a.obj = static_cast<std::uint32_t>(value(&p));
  // Drops the mark of an earlier obj() in the same list, so the explicit address wins.
  a.flags &= ~GroupObjFollows;
  return close_bracket(p);
}

// org(?), org(?,e), org(?,e,e): anywhere, for output that is not written to a
// file; the expressions must evaluate, their values do not matter.
Text read_org_anywhere(Text p) {
  const Settings& s = core_state().settings;
  if (!s.no_object && !s.linkable) error_and_recover("Org ? can only be used when downloading output");
  // Takes at most two expressions; a third comma is left for close_bracket to reject.
  for (int i = 0; i < 2 && *p == ','; ++i) {
    ++p;
    value(&p);
  }
  return close_bracket(p);
}

Text read_org(Text p, GroupAttributes& a) {
  p = open_bracket(p);
  // Returns without touching the record, so org(?) alone leaves org at -1 and GroupOrgGiven clear.
  if (*p == AnyAddressMark) return read_org_anywhere(p + 1);
  a.org = static_cast<std::uint32_t>(value(&p));
  a.flags |= GroupOrgGiven;
  return close_bracket(p);
}

Text read_over(Text p, GroupAttributes& a) {
  constexpr const char* error = "Overlay must specify a previously defined group name";
  p = open_bracket(p);
  if (!starts_name(*p)) error_and_recover(error);
  const Group* root = group_of_symbol(lookup(p));
  if (!root) error_and_recover(error);
  a.overlays = root;
  a.flags |= GroupOverlay;
  return close_bracket(scan_name(p));
}

Text read_size(Text p, GroupAttributes& a) {
  p = open_bracket(p);
  a.size_limit = static_cast<std::uint32_t>(value(&p));
  a.has_fill = *p == ',';
  if (a.has_fill) {
    ++p;
    // Only the low byte is kept: a fill of 511 becomes 255.
    a.fill = static_cast<std::uint8_t>(value(&p) & FillByteMask);
  }
  return close_bracket(p);
}

struct Attribute {
  const char* name;
  Text (*read)(Text after_name, GroupAttributes& a);
};

const Attribute Attributes[] = {
    {"bank", read_bank}, {"bss", read_bss},   {"end", read_end},   {"file", read_file}, {"obj", read_obj},
    {"org", read_org},   {"over", read_over}, {"size", read_size}, {"word", read_word},
};

// The attribute whose name (in either case) is the text [p, end).
const Attribute* find_attribute(Text p, Text end) {
  const auto n = static_cast<std::size_t>(end - p);
  for (const Attribute& attr : Attributes) {
    // Equal length is required first, so "or" does not match "org" and the loop stays inside both
    // texts.
    if (std::strlen(attr.name) != n) continue;
    std::size_t i = 0;
    while (i < n && std::tolower(p[i]) == attr.name[i]) ++i;
    if (i == n) return &attr;
  }
  return nullptr;
}

}  // namespace

GroupAttributes read_group_attributes(const std::uint8_t* p) {
  GroupAttributes a;
  while (*p) {
    Text end = p;
    while (continues_name(*end)) ++end;
    const Attribute* attr = find_attribute(p, end);
    if (!attr) error_and_recover(Unrecognised);
    p = attr->read(end, a);
    // A comma just before the end of the line is accepted, because the loop then stops at the
    // zero.
    if (*p == ',')
      ++p;
    else
      expect_end(p);
  }
  return a;
}

}  // namespace pkt
