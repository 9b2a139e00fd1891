// The macro language's side of the line reader's and the expressions' hand-over
// points. No call runs and no short macro exists yet, so every question gets
// the answer of no call: escapes are declined, no raw line expands, and narg
// and parameter names have nothing to count or stand for.
#include "macros/seams.h"

#include "input/input_state.h"
#include "symbols/symbols_state.h"

namespace pkt {

void install_macro_seams() {
  input_state().hooks = ReaderHooks{};
  symbols_state().macros = MacroQueries{};
}

}  // namespace pkt
