// The backslash escapes and the rules by which each one declines.
#include "macros/backslash.h"

#include <cstdio>
#include <string_view>

#include "core/core_state.h"
#include "input/lexical.h"
#include "macros/call_frames.h"
#include "symbols/symbol_table.h"

namespace pkt {

namespace {

const std::uint8_t Backslash[] = {'\\', 0};
constexpr std::uint8_t ControlMask = 31;      // \^c keeps the low five bits
constexpr std::uint8_t FirstTokenByte = 254;  // \^$hh may not make a string token

bool insert(const std::uint8_t* text, const std::uint8_t* resume, BackslashInsert* out) {
  out->text = text;
  out->resume = resume;
  return true;
}

// A backslash directly after a number or a name ends it and is dropped, unless
// it starts the escape \\ (so \1\\2 is slot 1, a backslash and 2).
const std::uint8_t* past_terminator(const std::uint8_t* p) { return *p == '\\' && p[1] != '\\' ? p + 1 : p; }

// The escape text buffer, filled like printf.
template <class... Args>
const std::uint8_t* format(const char* pattern, Args... args) {
  std::uint8_t* text = macros_state().escape_text;
  std::snprintf(reinterpret_cast<char*>(text), sizeof macros_state().escape_text, pattern, args...);
  return text;
}

// \0 to \31.
bool slot(const std::uint8_t* p, BackslashInsert* out) {
  const MacroCall* call = running_call();
  if (!call) return false;
  int n = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    n = n * 10 + (*p - '0');
    if (n >= MacroSlots) return false;
  }
  return insert(call->slots[n], past_terminator(p), out);
}

// A name after the escape, read through the case rule; nullptr when none starts
// at p or it is too long to name a symbol. *end is set past it.
const Symbol* named_symbol(const std::uint8_t* p, const std::uint8_t** end) {
  if (!starts_name(*p)) return nullptr;
  const std::uint8_t* fold = core_state().opts.fold;
  char name[MaxNameLength + 1];
  std::size_t n = 0;
  for (; continues_name(*p); ++p) {
    if (n <= MaxNameLength) name[n] = static_cast<char>(fold[*p]);
    ++n;
  }
  *end = past_terminator(p);
  return n <= MaxNameLength ? lookup(std::string_view(name, n)) : nullptr;
}

// \#name and \$name: an absolute value in decimal or hexadecimal.
bool value(const std::uint8_t* p, bool hex, BackslashInsert* out) {
  const std::uint8_t* end;
  const Symbol* s = named_symbol(p, &end);
  if (!s || s->flags == SymAlias || !(s->flags & (SymAbsolute | SymRedefinable))) return false;
  const auto v = static_cast<std::int32_t>(s->value);
  if (!hex) return insert(format("%d", v), end, out);
  std::uint8_t* text = macros_state().escape_text;
  format("%X", static_cast<std::uint32_t>(v));
  for (std::uint8_t* c = text; *c; ++c) *c = core_state().opts.fold[*c];
  return insert(text, end, out);
}

int hex_digit(std::uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<std::uint8_t>(c | 0x20);
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// \^c and \^$hh: one byte.
bool control(const std::uint8_t* p, BackslashInsert* out) {
  std::uint8_t* text = macros_state().escape_text;
  if (*p == '$') {
    const int high = hex_digit(p[1]);
    const int low = high < 0 ? -1 : hex_digit(p[2]);
    if (low < 0 || high * 16 + low >= FirstTokenByte) return false;
    text[0] = static_cast<std::uint8_t>(high * 16 + low);
    p += 3;
  } else {
    if (*p < ' ' || *p > 127) return false;
    text[0] = *p++ & ControlMask;
  }
  text[1] = 0;
  return insert(text, p, out);
}

// \name: a string equate's text, or a named parameter's slot of the running call.
bool named(const std::uint8_t* p, BackslashInsert* out) {
  const std::uint8_t* end;
  const Symbol* s = named_symbol(p, &end);
  if (!s) return false;
  if (is_string_equate(s)) return insert(reinterpret_cast<const std::uint8_t*>(symbol_text(s)), end, out);
  const MacroCall* call = running_call();
  if (!call || s->flags == SymAlias || !(s->flags & SymMacroParam)) return false;
  return insert(s->value < MacroSlots ? call->slots[s->value] : EmptyParam, end, out);
}

}  // namespace

bool backslash_subst(const std::uint8_t* after, BackslashInsert* out) {
  const std::uint8_t c = *after;
  if (c == '\\') return insert(Backslash, after + 1, out);
  if (c == '#' || c == '$') return value(after + 1, c == '$', out);
  if (c == '^') return control(after + 1, out);
  if (c >= '0' && c <= '9') return slot(after, out);
  const MacroCall* call = running_call();
  if (c == '@') return call && insert(format("_%u", call->invocation), after + 1, out);
  if (c == '*') return call && insert(call->star_text, after + 1, out);
  if (c == '_' && !continues_name(after[1])) return call && insert(call->line_text, after + 1, out);
  return named(after, out);
}

}  // namespace pkt
