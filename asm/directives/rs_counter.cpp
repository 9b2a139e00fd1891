// The __rs offset counter for laying out records: rb, rw and rd name the
// current offset with their label and advance it by bytes, halfwords or words;
// rsset and rsreset set it.
#include <cstdint>

#include "core/core_state.h"
#include "core/diag.h"
#include "directives/directive_handlers.h"
#include "input/tokens.h"
#include "symbols/expr.h"
#include "symbols/symbol_table.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

// The statement's label, if any, becomes a constant holding __rs.
void name_offset(std::int32_t rs) {
  const StatementLabel& label = symbols_state().label;
  Symbol* sym = label.symbol;
  if (!sym) return;
  if (label.state == LabelState::Existing) err_multiply_defined(sym);
  undefine_new_label(sym);
  const std::uint32_t equated = core_state().opts.s ? 0u : std::uint32_t{SymEquated};
  sym->flags = (sym->flags & SymKeptByEquate) | SymAbsolute | equated;
  sym->value = rs;
}

// Aligns __rs to unit, names it, and advances it by n units.
void reserve_fields(const std::uint8_t* p, std::uint32_t unit) {
  std::int32_t& rs = symbols_state().rs;
  rs = static_cast<std::int32_t>((static_cast<std::uint32_t>(rs) + unit - 1) & ~(unit - 1));
  const std::int32_t n = eval_required(p, &p);
  expect_end(p);
  name_offset(rs);
  rs = static_cast<std::int32_t>(static_cast<std::uint32_t>(rs) + static_cast<std::uint32_t>(n) * unit);
}

}  // namespace

void directive_rb(const std::uint8_t* p) { reserve_fields(p, 1); }
void directive_rw(const std::uint8_t* p) { reserve_fields(p, 2); }
void directive_rd(const std::uint8_t* p) { reserve_fields(p, 4); }

void directive_rsset(const std::uint8_t* p) {
  const std::int32_t value = eval_required(p, &p);
  expect_end(p);
  symbols_state().rs = value;
}

void directive_rsreset(const std::uint8_t* p) {
  if (*p) return directive_rsset(p);
  symbols_state().rs = 0;
}

}  // namespace pkt
