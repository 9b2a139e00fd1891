// The option letters and what each sets: a flag of the options in force, the
// case-folding table that c chooses, or (l) the local-label character.
#include "input/option_letters.h"

#include <cstddef>
#include <cstring>

#include "core/core_state.h"
#include "core/text.h"
#include "input/lexical.h"

namespace pkt {

namespace {

// Assembler option letters; longer groups come before their one-letter prefix.
// 'L' takes a character instead of +/- and has no flag.
struct OptionLetters {
  const char* letters;
  bool AsmOptions::*flag;
};
constexpr OptionLetters OptionTable[] = {
    {"AN", &AsmOptions::an}, {"C", &AsmOptions::c}, {"D", &AsmOptions::d}, {"E", &AsmOptions::e},
    {"L", nullptr},          {"S", &AsmOptions::s}, {"V", &AsmOptions::v}, {"WS", &AsmOptions::ws},
    {"W", &AsmOptions::w},   {"X", &AsmOptions::x},
};

const OptionLetters* match_option(const char* p, std::size_t* length) {
  for (const auto& opt : OptionTable) {
    std::size_t n = std::strlen(opt.letters);
    std::size_t i = 0;
    while (i < n && p[i] && ascii_upper(p[i]) == opt.letters[i]) ++i;
    if (i == n) {
      *length = n;
      return &opt;
    }
  }
  return nullptr;
}

}  // namespace

const char* parse_asm_options(const char* text, const char** stop) {
  AsmOptions& o = core_state().opts;
  for (const char* p = text;;) {
    std::size_t length = 0;
    const OptionLetters* opt = match_option(p, &length);
    if (!opt) return "Unknown option";
    p += length;
    if (!opt->flag) {  // l: '+', '-' or the new local-label character
      if (!*p) return "Unexpected end of line";
      if (*p == ' ') return "Expecting '+' or '-' after option";
      set_local_label_char(*p == '+' ? '.' : *p == '-' ? '@' : static_cast<std::uint8_t>(*p));
    } else {
      if (*p != '+' && *p != '-') return "Expecting '+' or '-' after option";
      o.*opt->flag = *p == '+';
      if (opt->flag == &AsmOptions::c) o.fold = o.c ? FoldIdentity : FoldLower;
    }
    ++p;
    if (*p != ',') {
      *stop = p;
      return nullptr;
    }
    ++p;
  }
}

}  // namespace pkt
