// The macro language's side of the line reader's and the expressions' hand-over
// points: backslash escapes, short macros in raw lines, the end of a macro
// body, the text of a parameter name and the counts narg returns.
#include "macros/seams.h"

#include "input/input_state.h"
#include "macros/backslash.h"
#include "macros/call_frames.h"
#include "macros/raw_expansion.h"
#include "symbols/symbol.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

// The text of a named parameter's slot in the running call.
const std::uint8_t* param_slot(const Symbol* param) {
  const MacroCall* call = running_call();
  if (!call) return nullptr;
  return param->value >= 0 && param->value < MacroSlots ? call->slots[param->value] : EmptyParam;
}

const char* param_text(const Symbol* param) { return reinterpret_cast<const char*>(param_slot(param)); }

int arg_count() {
  const MacroCall* call = running_call();
  return call ? call->narg : 0;
}

int arg_items(int slot) {
  const MacroCall* call = running_call();
  return call && slot >= 0 && slot < MacroSlots ? element_count(call->slots[slot]) : 0;
}

int param_items(const Symbol* param) {
  const std::uint8_t* text = param_slot(param);
  return text ? element_count(text) : 0;
}

}  // namespace

void install_macro_seams() {
  input_state().hooks = ReaderHooks{backslash_subst, expand_short_macro_in_raw_line, end_call};
  symbols_state().macros = MacroQueries{param_text, arg_count, arg_items, param_items};
}

void prepare_macro_expansion() { begin_prelude_call(); }

}  // namespace pkt
