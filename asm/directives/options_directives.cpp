// The directives that change assembler settings from the source: opt, pusho and
// popo, radix, list and nolist, public.
#include <new>

#include "directives/directive_handlers.h"
#include "directives/operands.h"
#include "input/lexical.h"
#include "shell/cmdline.h"
#include "shell/diag.h"
#include "shell/mempool.h"
#include "shell/state.h"
#include "symbols/expr.h"

namespace pkt {

namespace {

constexpr std::int32_t ListForcedOn = 2147483647;

// Compares the text at p with a lower-case word, letters in any case, and
// requires the end of the line after it.
bool is_word(const std::uint8_t* p, const char* word) {
  for (; *word; ++p, ++word) {
    std::uint8_t c = *p >= 'A' && *p <= 'Z' ? static_cast<std::uint8_t>(*p - 'A' + 'a') : *p;
    if (c != static_cast<std::uint8_t>(*word)) return false;
  }
  return *p == 0;
}

// Evaluates in base 10 whatever the current radix.
std::int32_t eval_decimal(const std::uint8_t* p, const std::uint8_t** end) {
  int radix = state().lex.radix;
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
  const char* fault = parse_asm_options(reinterpret_cast<const char*>(p), &stop);
  if (fault) error_and_recover(fault);
  expect_end(reinterpret_cast<const std::uint8_t*>(stop));
}

void directive_pusho(const std::uint8_t*) {
  AsmState& s = state();
  auto* saved = new (pool_alloc(sizeof(SavedOptions)))
      SavedOptions{s.directives.options,  s.opts,    s.settings.list_conditioned, s.settings.list_macros,
                   s.settings.debug_info, s.arm.mode};
  s.directives.options = saved;
}

void directive_popo(const std::uint8_t*) {
  AsmState& s = state();
  SavedOptions* saved = s.directives.options;
  if (!saved) error_and_recover("Option stack is empty");
  // The local-label character goes back through set_local_label_char, which
  // needs the one in force now to restore that character's class.
  std::uint8_t current_char = s.opts.local_char;
  s.opts = saved->opts;
  s.opts.local_char = current_char;
  s.settings.list_conditioned = saved->list_conditioned;
  s.settings.list_macros = saved->list_macros;
  s.settings.debug_info = saved->debug_info;
  s.arm.mode = saved->mode;
  std::uint8_t saved_char = saved->opts.local_char;
  s.directives.options = saved->link;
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
  std::int32_t& counter = state().listing.counter;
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

void directive_nolist(const std::uint8_t*) { state().listing.counter = 0; }

void directive_public(const std::uint8_t* p) {
  bool on = is_word(p, "on");
  if (!on && !is_word(p, "off")) error_and_recover("Expecting ON or OFF after directive");
  state().directives.public_on = on;
}

}  // namespace pkt
