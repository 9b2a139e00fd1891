// The directives that change assembler settings from the source: opt, pusho and
// popo, radix, list and nolist, public.
#include <new>

#include "core/core_state.h"
#include "core/diag.h"
#include "core/mempool.h"
#include "core/text.h"
#include "directives/directive_handlers.h"
#include "directives/directives_state.h"
#include "input/input_state.h"
#include "input/lexical.h"
#include "input/option_letters.h"
#include "input/tokens.h"
#include "output/output_state.h"
#include "symbols/expr.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

// Compares the text at p with a lower-case word, letters in any case, and
// requires the end of the line after it.
bool is_word(const std::uint8_t* p, const char* word) {
  return equal_ignoring_case(reinterpret_cast<const char*>(p), word);
}

// Evaluates in base 10 whatever the current radix.
std::int32_t eval_decimal(const std::uint8_t* p, const std::uint8_t** end) {
  int radix = input_state().lex.radix;
  set_radix(10);
  try {
    std::int32_t value = eval_required(p, end);
    set_radix(radix);
    return value;
  } catch (...) {
    set_radix(radix);
    throw;
  }
}

}  // namespace

void directive_opt(const std::uint8_t* p) {
  const char* stop;
  if (const char* fault = parse_asm_options(reinterpret_cast<const char*>(p), &stop))
    error_and_recover(fault);
  expect_end(reinterpret_cast<const std::uint8_t*>(stop));
}

void directive_pusho(const std::uint8_t*) {
  CoreState& c = core_state();
  DirectivesState& d = directives_state();
  d.options = new (pool_alloc(sizeof(SavedOptions))) SavedOptions{
      d.options, c.opts, c.settings.list_conditioned, c.settings.list_macros, c.settings.debug_info};
}

void directive_popo(const std::uint8_t*) {
  CoreState& c = core_state();
  DirectivesState& d = directives_state();
  SavedOptions* saved = d.options;
  if (!saved) error_and_recover("Option stack is empty");
  // The local-label character goes back through set_local_label_char, which
  // needs the one in force now to restore that character's class.
  std::uint8_t current_char = c.opts.local_char;
  c.opts = saved->opts;
  c.opts.local_char = current_char;
  c.settings.list_conditioned = saved->list_conditioned;
  c.settings.list_macros = saved->list_macros;
  c.settings.debug_info = saved->debug_info;
  std::uint8_t saved_char = saved->opts.local_char;
  d.options = saved->link;
  pool_free(saved, sizeof(SavedOptions));
  set_local_label_char(saved_char);
}

void directive_radix(const std::uint8_t* p) {
  const std::uint8_t* end;
  std::int32_t radix = eval_decimal(p, &end);
  expect_end(end);
  if (radix < 2 || radix > 16) error_and_recover("Radix must be in range 2 to 16");
  set_radix(radix);
}

void directive_list(const std::uint8_t* p) {
  std::int32_t& counter = output_state().listing.counter;
  if (*p == 0) {
    counter = ListForcedOn;
    return;
  }
  if ((*p != '+' && *p != '-') || p[1] != 0) error_and_recover("Expecting '+' or '-' after list command");
  if (*p == '+')
    counter = counter == ListForcedOn ? 1 : counter + 1;
  else
    counter = counter == ListForcedOn ? 0 : counter - 1;
}

void directive_nolist(const std::uint8_t*) { output_state().listing.counter = 0; }

void directive_public(const std::uint8_t* p) {
  bool on = is_word(p, "on");
  if (!on && !is_word(p, "off")) error_and_recover("Expecting ON or OFF after directive");
  symbols_state().public_on = on;
}

}  // namespace pkt
