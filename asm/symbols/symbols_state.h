// The state of the symbols layer: the symbol table, the expression buffer of
// the current statement, the statement's label, the 'public' switch, the __rs
// counter and what expressions may ask of a running macro call. Reached
// through symbols_state().
#pragma once
#include <cstdint>

#include "core/layer_state.h"
#include "symbols/expr.h"
#include "symbols/labels.h"
#include "symbols/macro_queries.h"
#include "symbols/symbol_table.h"

namespace pkt {

struct SymbolsState {
  SymbolTableState table;
  ExprState expr;
  StatementLabel label;
  bool public_on = false;  // 'public on': new non-local labels are exported
  std::int32_t rs = 0;     // the __rs offset counter (rb, rw, rd, rsset, rsreset)
  MacroQueries macros;
};

inline SymbolsState& symbols_state() { return bound_state<SymbolsState>(); }

}  // namespace pkt
