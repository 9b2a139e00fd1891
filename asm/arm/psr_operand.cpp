// Status register names: cpsr or spsr in any case, with the field suffixes
// _all, _ctl, _c, _cf, _flg, _f and _fc.
#include "arm/operands.h"
#include "core/diag.h"

namespace pkt {

namespace {

constexpr std::uint8_t CaseBit = 0x20;

[[noreturn]] void bad_name() { error_and_recover("Bad PSR register name"); }

// The letter at p compared without regard to case (c is lower case).
bool is_letter(const std::uint8_t* p, char c) { return (*p | CaseBit) == static_cast<std::uint8_t>(c); }

// Skips the letters of text when they come next.
bool skip_letters(const std::uint8_t** p, const char* text) {
  const std::uint8_t* q = *p;
  for (; *text; ++text, ++q)
    if (!is_letter(q, *text)) return false;
  *p = q;
  return true;
}

// The field suffix after the underscore.
std::uint32_t field_suffix(const std::uint8_t** p) {
  if (skip_letters(p, "all")) return PsrControl | PsrFlags;
  if (skip_letters(p, "c")) {
    if (skip_letters(p, "tl")) return PsrControl;
    return skip_letters(p, "f") ? PsrControl | PsrFlags : PsrControl;
  }
  if (skip_letters(p, "f")) {
    if (skip_letters(p, "lg")) return PsrFlags;
    return skip_letters(p, "c") ? PsrControl | PsrFlags : PsrFlags;
  }
  bad_name();
}

}  // namespace

std::uint32_t parse_psr_name(const std::uint8_t** p) {
  std::uint32_t mask;
  if (skip_letters(p, "c"))
    mask = 0;
  else if (skip_letters(p, "s"))
    mask = PsrSpsr;
  else
    bad_name();
  if (!skip_letters(p, "psr")) bad_name();
  if (skip_char(p, '_')) mask |= field_suffix(p);
  return mask;
}

}  // namespace pkt
