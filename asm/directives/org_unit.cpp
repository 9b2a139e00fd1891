// The org and unit directives: where the following code lies in the flat
// address space (the first org also sets the base org, where the output image
// starts), and the unit number the executable and symbol files carry.
#include "core/core_state.h"
#include "core/diag.h"
#include "directives/directive_handlers.h"
#include "emit/emission.h"
#include "input/tokens.h"
#include "output/output_state.h"
#include "sections/sections.h"
#include "symbols/expr.h"

namespace pkt {

namespace {

constexpr std::uint8_t AnyAddressMark = '?';

// The first org sets the base org.
void count_org(std::uint32_t address) {
  SectionState& ss = sections_state();
  if (ss.org_seen) return;
  ss.org_seen = true;
  ss.base_org = address;
}

// 'org ?': the code stays where it is, for output that is not written to a file.
void org_anywhere(const std::uint8_t* p) {
  expect_end(p);
  if (!core_state().settings.no_object) error_and_recover("Org ? can only be used when downloading output");
  count_org(sections_state().loc.pc);
}

// An expression that must evaluate now and end the line.
std::int32_t required_operand(const std::uint8_t* p) {
  const std::uint8_t* end;
  const std::int32_t value = eval_required(p, &end);
  expect_end(end);
  return value;
}

}  // namespace

void directive_org(const std::uint8_t* p) {
  if (core_state().settings.linkable) error_and_recover("Org cannot be used when producing linkable output");
  SectionState& ss = sections_state();
  if (ss.loc.sections_in_use) error_and_recover("Org cannot be used after section directive");
  if (*p == AnyAddressMark) return org_anywhere(p + 1);
  const auto address = static_cast<std::uint32_t>(required_operand(p));
  record_set_location(address);
  ss.loc.pc = ss.org_pc = address;
  count_org(address);
}

void directive_unit(const std::uint8_t* p) {
  if (core_state().settings.linkable) error_and_recover("Unit cannot be used when producing linkable output");
  OutputState& out = output_state();
  if (out.unit_given) error_and_recover("Unit can only be specified once");
  const std::int32_t unit = required_operand(p);
  if (unit < 0 || unit > MaxUnit) err_illegal_value(unit);
  out.unit = static_cast<std::uint8_t>(unit);
  out.unit_given = true;
}

}  // namespace pkt
