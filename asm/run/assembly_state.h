// The assembler's per-run state: one object composed of the state of every
// layer, created fresh for each run. Each layer reaches its own part through
// its own accessor; this is the only place that knows them all.
#pragma once
#include <cstdint>

#include "arm/arm_state.h"
#include "core/core_state.h"
#include "core/layer_state.h"
#include "directives/directives_state.h"
#include "emit/emit_state.h"
#include "input/input_state.h"
#include "macros/macros_state.h"
#include "output/output_state.h"
#include "sections/sections.h"
#include "statement/statement_state.h"
#include "symbols/symbols_state.h"

namespace pkt {

// The progress of the run itself.
struct RunState {
  bool stop = false;             // error limit reached
  std::uint32_t start_time = 0;  // hundredths of a second
};

struct AssemblyState {
  CoreState core;
  InputState input;
  SectionState sections;
  SymbolsState symbols;
  EmitState emit;
  OutputState output;
  ArmState arm;
  DirectivesState directives;
  MacrosState macros;
  StatementState statement;
  RunState run;
};

inline RunState& run_state() { return bound_state<RunState>(); }

// Discards the state of any earlier run and starts a fresh one: every layer's
// accessor is bound to its part of the new state.
void reset_state();

}  // namespace pkt
