// The directives that make string equates: equs (a string, another string
// equate, or a {} list), substr, and the text stack of pushp and popp.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "core/diag.h"
#include "core/mempool.h"
#include "directives/directive_handlers.h"
#include "directives/directives_state.h"
#include "input/char_tables.h"
#include "input/lexical.h"
#include "input/tokens.h"
#include "symbols/expr.h"
#include "symbols/symbol_table.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

// Turns operand text into string equates and keeps a linked stack of texts. equs and substr take
// their label through string_label, build the whole text in a local string and only then call
// define_string, so a refused operand never becomes the symbol's text. pushp and popp share the
// list headed by directives_state().strings, newest entry first; popp gives the text to the name
// in its operand, not to a label.
[[noreturn]] void err_expecting_string() { error_and_recover("Expecting quoted string as operand"); }

// The statement's label, which must be new or a string equate already.
Symbol* string_label() {
  Symbol* label = require_label();
  // An existing string equate passes and gets its new text later, so it can be redefined; any
  // other existing label is refused.
  if (symbols_state().label.state != LabelState::New && !is_string_equate(label)) err_multiply_defined(label);
  undefine_new_label(label);
  return label;
}

void define_string(Symbol* label, const std::string& text) {
  set_symbol_text(label, text);
  accept_label();
}

bool opens_list(std::uint8_t c) { return c == '{' || c == TokBraceOpen; }
bool closes_list(std::uint8_t c) { return c == '}' || c == TokBraceClose; }
bool separates_list(std::uint8_t c) { return c == ',' || c == TokBraceComma; }

// Copies a quoted string whole, with its tokens.
const std::uint8_t* copy_string(const std::uint8_t* p, std::string* out) {
  // The opening token is also the terminator, so a different quote token inside counts as content.
  // If the line ends first, p stays on the zero byte and read_list reports it.
  std::uint8_t token = *p;
  out->push_back(static_cast<char>(*p++));
  while (*p && *p != token) out->push_back(static_cast<char>(*p++));
  if (*p) out->push_back(static_cast<char>(*p++));
  return p;
}

// Copies a bracketed text without its outer brackets (nested ones stay).
const std::uint8_t* copy_bracketed(const std::uint8_t* p, std::string* out) {
  // Depth starts at 1 for the bracket that p stands on. With brackets as tokens, [a[b]c] yields
  // a[b]c: the inner close only brings the depth from 2 to 1 and is copied.
  int depth = 1;
  for (++p; *p; ++p) {
    if (*p == TokBracketOpen) ++depth;
    if (*p == TokBracketClose && --depth == 0) return p + 1;
    out->push_back(static_cast<char>(*p));
  }
  return p;
}

// Reads a {} list at p: each element followed by a zero byte, token 134 between
// elements and token 135 after the last. Returns the first character after '}'.
const std::uint8_t* read_list(const std::uint8_t* p, std::string* out) {
  // Counts braces nested inside the list; only at depth 0 does a comma or closing brace end an
  // element. {a,{b,c}} gives a, 0, 134, {b,c}, 0, 135, and an empty {} still gives one empty
  // element: 0, 135.
  int depth = 0;
  for (++p;;) {
    std::uint8_t c = *p;
    if (c == 0) error_and_recover("Unexpected end of line in list parameter");
    if (depth == 0 && (closes_list(c) || separates_list(c))) {
      out->push_back('\0');
      out->push_back(static_cast<char>(closes_list(c) ? TokBraceClose : TokBraceComma));
      ++p;
      if (closes_list(c)) return p;
      continue;
    }
    // Quoted and bracketed parts are copied in one go, so commas and braces inside them neither
    // split the list nor change the depth.
    if (is_string_token(c)) {
      p = copy_string(p, out);
      continue;
    }
    if (c == TokBracketOpen) {
      p = copy_bracketed(p, out);
      continue;
    }
    if (opens_list(c)) ++depth;
    if (closes_list(c)) --depth;
    out->push_back(static_cast<char>(c));
    ++p;
  }
}

// The text of the string equate named at p, which must end the line.
std::string equated_text(const std::uint8_t* p) {
  const std::uint8_t* end = scan_name(p);
  Symbol* sym = lookup(std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p)));
  if (!sym || !is_defined(sym)) err_expecting_string();
  if (!is_string_equate(sym)) error_and_recover("One string equate can only be equated to another");
  expect_end(end);
  return symbol_text(sym);
}

[[noreturn]] void err_substr_comma() { error_and_recover("Expecting comma between operands in 'substr'"); }
[[noreturn]] void err_substr_index() { error_and_recover("Illegal index value in substr"); }

}  // namespace

void directive_equs(const std::uint8_t* p) {
  Symbol* label = string_label();
  std::string text;
  if (is_string_token(*p)) {
    expect_end(read_string(p, &text));
  } else if (opens_list(*p)) {
    expect_end(read_list(p, &text));
  } else if (starts_name(*p)) {
    text = equated_text(p);
  } else {
    err_expecting_string();
  }
  define_string(label, text);
}

void directive_substr(const std::uint8_t* p) {
  Symbol* label = string_label();
  // An omitted first index means 1. The -1 in last is never used as an index, because has_last
  // decides whether there is an upper bound.
  std::int32_t first = 1, last = -1;
  bool has_last = false;
  if (*p != ',') {
    first = eval_required(p, &p);
    if (first < 1) err_substr_index();
  }
  if (*p++ != ',') err_substr_comma();
  if (*p != ',') {
    last = eval_required(p, &p);
    if (last < 0) err_substr_index();
    has_last = true;
  }
  if (*p++ != ',') err_substr_comma();
  if (!is_string_token(*p)) err_expecting_string();
  std::string text;
  expect_end(read_string(p, &text));
  // The operands are 1-based and inclusive, while from and to are 0-based with to exclusive, so
  // only first is reduced. For 2,4 on "abcdef", from is 1 and to is 4, which gives "bcd".
  std::size_t from = static_cast<std::size_t>(first) - 1;
  std::size_t to =
      has_last ? std::min<std::size_t>(static_cast<std::size_t>(last), text.size()) : text.size();
  // An empty range gives an empty string, as with last 0 or last below first. The test also keeps
  // substr from throwing when first lies beyond the end of the text.
  define_string(label, from < to ? text.substr(from, to - from) : std::string());
}

void directive_pushp(const std::uint8_t* p) {
  if (!is_string_token(*p)) err_expecting_string();
  std::string text;
  expect_end(read_string(p, &text));
  // Header up to the text, the characters and a terminating zero. The size is kept in the entry
  // because popp must hand the same figure to pool_free.
  std::size_t size = offsetof(StringStackEntry, text) + text.size() + 1;
  auto* entry = static_cast<StringStackEntry*>(pool_alloc(size));
  entry->block_size = size;
  std::memcpy(entry->text, text.c_str(), text.size() + 1);
  DirectivesState& d = directives_state();
  entry->link = d.strings;
  d.strings = entry;
}

void directive_popp(const std::uint8_t* p) {
  DirectivesState& d = directives_state();
  if (!d.strings) error_and_recover("Parameter stack is empty");
  if (!starts_name(*p)) error_and_recover("Popp must specify a string or undefined name");
  expect_end(scan_name(p));
  Symbol* sym = find_or_create(p);
  if (is_defined(sym) && !is_string_equate(sym))
    error_and_recover("Popp must specify a string or undefined name");
  // The stack changes only after every check has passed, so a refused popp leaves the top text in
  // place. The entry is freed last, since its text and link are read first.
  StringStackEntry* top = d.strings;
  set_symbol_text(sym, top->text);
  d.strings = top->link;
  pool_free(top, top->block_size);
}

}  // namespace pkt
