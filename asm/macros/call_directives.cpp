// The directives that act on the running call: mexit, local and shift (which
// also steps through the list of a string equate anywhere).
#include <algorithm>
#include <string_view>

#include "core/core_state.h"
#include "core/diag.h"
#include "input/char_tables.h"
#include "input/input_state.h"
#include "input/lexical.h"
#include "input/tokens.h"
#include "macros/call_frames.h"
#include "macros/macro_handlers.h"
#include "symbols/expr.h"
#include "symbols/symbol_table.h"

namespace pkt {

namespace {

// Where mexit points the reader: the next read ends the call's input.
const std::uint8_t EndOfCall[] = {EndOfText};

MacroCall& call_for(const char* message) {
  MacroCall* call = running_call();
  if (!call) error_and_recover(message);
  return *call;
}

[[noreturn]] void illegal_local() { error_and_recover("Illegal name in locals list"); }

// The end of a locals list, checked name by name before anything is created.
const std::uint8_t* locals_end(const std::uint8_t* p) {
  const std::uint8_t local_char = core_state().opts.local_char;
  for (;; ++p) {
    if (*p == local_char) {
      set_arg(0, local_char);
      error_and_recover("Names declared with local must not start with '%c'");
    }
    if (!starts_name(*p)) illegal_local();
    const std::uint8_t* end = scan_name(p);
    if (end - p > static_cast<std::ptrdiff_t>(MaxNameLength)) error_and_recover("Name too long");
    p = end;
    if (*p == 0) return p;
    if (*p != ',') illegal_local();
  }
}

// A string equate holding a list moves on to its next element; after the last
// it is empty.
void shift_string(Symbol* sym) {
  const std::string_view rest = symbol_text_block(sym);
  const std::size_t end = rest.find('\0');
  const std::uint8_t marker = end + 1 < rest.size() ? static_cast<std::uint8_t>(rest[end + 1]) : 0;
  if (end == std::string_view::npos || (marker != TokBraceComma && marker != TokBraceClose)) {
    set_arg_symbol(0, sym);
    error_and_recover("String '%n' cannot be shifted");
  }
  sym->value += static_cast<std::intptr_t>(marker == TokBraceComma ? end + 2 : end);
}

// The slot a shift operand names: a named parameter, or a number.
int shifted_slot(const std::uint8_t* p, const Symbol* named) {
  std::int32_t slot;
  if (named && named->flags != SymAlias && (named->flags & SymMacroParam)) {
    slot = static_cast<std::int32_t>(named->value);
    expect_end(scan_name(p));
  } else {
    const std::uint8_t* end;
    slot = eval_required(p, &end);
    expect_end(end);
  }
  if (slot < 0 || slot >= MacroSlots) error_and_recover("Illegal parameter number");
  return slot;
}

}  // namespace

void directive_mexit(const std::uint8_t*) {
  call_for("'mexit' illegal outside of macros");
  input_state().read_ptr = EndOfCall;
}

void directive_local(const std::uint8_t* p) {
  MacroCall& call = call_for("Local can only be used inside a macro");
  const std::uint8_t* end = locals_end(p);
  keep_locals(&call, p, static_cast<std::size_t>(end - p));
  for (const std::uint8_t* name = p; name < end; name = scan_name(name) + 1) create(name);
}

void directive_shift(const std::uint8_t* p) {
  Symbol* named = starts_name(*p) ? lookup(p) : nullptr;
  if (named && is_string_equate(named)) {
    expect_end(scan_name(p));
    shift_string(named);
    return;
  }
  MacroCall& call = call_for("Shift can only be used inside a macro");
  if (*p == 0) {
    std::copy(call.slots + 2, call.slots + MacroSlots, call.slots + 1);
    return;
  }
  const std::uint8_t*& slot = call.slots[shifted_slot(p, named)];
  slot = next_element(slot);
}

}  // namespace pkt
