// The assembler's state: one object holding every value the run reads and
// writes, created fresh for each run.
#pragma once
#include "arm/instruction_mode.h"
#include "directives/directive_state.h"
#include "directives/statement.h"
#include "input/char_tables.h"
#include "input/source_files.h"
#include "output/location.h"
#include "output/output_files.h"
#include "output/sections.h"
#include "shell/cmdline.h"
#include "shell/diag.h"
#include "shell/driver.h"
#include "shell/listing.h"
#include "shell/mempool.h"
#include "shell/options.h"
#include "symbols/expr.h"
#include "symbols/symbol_table.h"

namespace pkt {

struct AsmState {
  MemPool pool;
  AsmOptions opts;
  Settings settings;
  DiagState diag;
  InputState input;
  ListingState listing;
  OutputState output;
  RunState run;
  LexState lex;
  SymbolTableState symbols;
  ExprState expr;
  LocationState loc;
  SectionState sections;
  StatementState stmt;
  DirectiveState directives;
  ArmState arm;
};

namespace detail {
extern AsmState* current_state;
}

// The current run's state.
inline AsmState& state() { return *detail::current_state; }
// Discards the state of any earlier run and starts a fresh one.
void reset_state();

}  // namespace pkt
