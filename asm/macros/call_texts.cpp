// Reading a macro call's texts into the ParamBuffer, and walking the elements of
// a {} list parameter.
#include "macros/call_texts.h"

#include <cstring>

#include "core/diag.h"
#include "core/line_tokens.h"
#include "input/input_state.h"
#include "macros/line_keywords.h"

namespace pkt {

namespace {

constexpr std::uint8_t PlainText = 0;

bool is_blank(std::uint8_t c) { return c == ' ' || c == '\t'; }

class ParamWriter {
 public:
  ParamWriter() : buf_(macros_state().params) {}

  std::uint16_t mark() const { return static_cast<std::uint16_t>(used_); }
  std::size_t used() const { return used_; }

  void put(std::uint8_t c) {
    if (used_ == ParamBufferSize) overflow();
    buf_[used_++] = c;
  }
  void unput() { --used_; }
  void end_text(std::uint8_t marker) {
    put(0);
    put(marker);
  }
  void set_in_list(bool in_list) { in_list_ = in_list; }

  // A string, copied whole with its tokens; p is at its opening token.
  const std::uint8_t* string(const std::uint8_t* p) {
    const std::uint8_t token = *p;
    put(*p++);
    while (*p && *p != token) put(*p++);
    if (*p) put(*p++);
    return p;
  }

  // Bracketed text, copied without its outer brackets; p is at the opening token.
  const std::uint8_t* bracket(const std::uint8_t* p) {
    int depth = 1;
    for (++p; *p;) {
      if (is_string_token(*p)) {
        p = string(p);
        continue;
      }
      if (*p == TokBracketOpen) ++depth;
      if (*p == TokBracketClose && --depth == 0) return p + 1;
      put(*p++);
    }
    return p;
  }

 private:
  [[noreturn]] void overflow() {
    if (in_list_) fatal_error("Out of memory reading { } bracketd list");
    error_and_recover("expanded input line too long");
  }

  std::uint8_t* buf_;
  std::size_t used_ = 0;
  bool in_list_ = false;
};

// A parameter that is not a list, up to the comma after it or the line end. A
// '{' after its first character is ordinary text.
const std::uint8_t* plain_param(const std::uint8_t* p, ParamWriter& w) {
  while (*p && *p != ',') {
    if (is_string_token(*p)) {
      p = w.string(p);
    } else if (*p == TokBracketOpen) {
      p = w.bracket(p);
      if (*p && *p != ',') error_and_recover("Expected comma after '>'");
    } else {
      w.put(*p++);
    }
  }
  w.end_text(PlainText);
  return p;
}

// A {} list: each element followed by a zero byte and its marker.
const std::uint8_t* list_param(const std::uint8_t* p, ParamWriter& w) {
  w.set_in_list(true);
  int depth = 0;
  for (++p;;) {
    const std::uint8_t c = *p;
    if (c == 0) error_and_recover("Unexpected end of line in list parameter");
    if (depth == 0 && (c == ',' || c == '}')) {
      w.end_text(c == '}' ? TokBraceClose : TokBraceComma);
      ++p;
      if (c == '}') break;
    } else if (is_string_token(c)) {
      p = w.string(p);
    } else if (c == TokBracketOpen) {
      p = w.bracket(p);
    } else {
      depth += (c == '{') - (c == '}');
      w.put(*p++);
    }
  }
  w.set_in_list(false);
  if (*p && *p != ',') error_and_recover("Expecting comma or end of line after list");
  return p;
}

void operands(const std::uint8_t* p, ParamWriter& w, CallTexts* out) {
  if (*p == 0) return;
  for (int slot = 1;; ++slot) {
    if (slot == MacroSlots) error_and_recover("Too many parameters in macro call");
    out->slots[slot] = w.mark();
    p = *p == '{' ? list_param(p, w) : plain_param(p, w);
    out->narg = slot;
    if (*p++ != ',') return;
  }
}

// Slot 0: the characters after a '.' that ends the macro name, up to the blank.
const std::uint8_t* suffix(const std::uint8_t* p, ParamWriter& w, CallTexts* out) {
  if (*p == '.') {
    out->slots[0] = w.mark();
    for (++p; *p && *p != ' '; ++p) w.put(*p);
    w.end_text(PlainText);
  } else if (*p && *p != ' ') {
    set_arg(0, *p);
    error_and_recover("Illegal character '%c' in opcode field");
  }
  return *p == ' ' ? p + 1 : p;
}

// \_: the line as it was read after its label and opcode fields and the blanks
// after each, up to the line end or a ';' outside quotes, without trailing blanks.
void line_text(const std::uint8_t* p, ParamWriter& w) {
  for (int field = 0; field < 2; ++field) {
    while (!is_blank(*p) && !at_line_end(*p)) ++p;
    while (is_blank(*p)) ++p;
  }
  std::size_t kept = w.used();
  std::uint8_t quote = 0;
  for (; !at_line_end(*p) && (quote || *p != ';'); ++p) {
    if (quote ? *p == quote : (*p == '\'' || *p == '"' || is_string_token(*p))) quote = quote ? 0 : *p;
    w.put(*p);
    if (!is_blank(*p)) kept = w.used();
  }
  while (w.used() > kept) w.unput();
}

void whole_text(std::string_view s, ParamWriter& w) {
  for (char c : s) w.put(static_cast<std::uint8_t>(c));
  w.put(0);
}

}  // namespace

void read_call_texts(const std::uint8_t* name_end, std::string_view star, const std::uint8_t* raw_line,
                     CallTexts* out) {
  ParamWriter w;
  const std::uint8_t* ops = suffix(name_end, w, out);
  operands(ops, w, out);
  if (!star.empty()) {
    out->star = w.mark();
    whole_text(star, w);
  }
  out->line = w.mark();
  if (raw_line) {
    line_text(raw_line, w);
    w.put(0);
  } else {
    whole_text(std::string_view(reinterpret_cast<const char*>(ops)), w);
  }
  out->used = w.used();
}

const std::uint8_t* next_element(const std::uint8_t* text) {
  const std::uint8_t* end = text + std::strlen(reinterpret_cast<const char*>(text));
  if (end[1] == TokBraceComma) return end + 2;
  return end[1] == TokBraceClose ? EmptyParam : text;
}

std::int32_t element_count(const std::uint8_t* text) {
  std::int32_t n = 1;
  for (const std::uint8_t* p = text;; ++n) {
    const std::uint8_t* end = p + std::strlen(reinterpret_cast<const char*>(p));
    if (end[1] != TokBraceComma) return n == 1 && end[1] == PlainText && !*text ? 0 : n;
    p = end + 2;
  }
}

}  // namespace pkt
