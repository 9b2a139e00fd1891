// The block keywords, the closers of the opening ones, and the classification
// of a line by its opcode field.
#include "macros/line_keywords.h"

#include <cstring>
#include <iterator>

#include "core/text.h"

namespace pkt {

namespace {

struct Keyword {
  const char* text;
  ConstructKind kind;
  ConstructKind closer;  // for an opening keyword
};

using enum ConstructKind;

const Keyword Keywords[] = {
    {"if", If, EndIf},     {"elseif", ElseIf, None}, {"else", Else, None},       {"endif", EndIf, None},
    {"endc", EndIf, None}, {"rept", Rept, Endr},     {"endr", Endr, None},       {"while", While, Endw},
    {"endw", Endw, None},  {"case", Case, EndCase},  {"endcase", EndCase, None}, {"macro", Macro, Endm},
    {"endm", Endm, None},  {"do", Do, Until},        {"until", Until, None},
};

const std::uint8_t* field_end(const std::uint8_t* p) {
  while (*p != ' ' && !at_line_end(*p)) ++p;
  return p;
}

const Keyword* find_keyword(const std::uint8_t* word, std::size_t length) {
  for (const Keyword& k : Keywords) {
    if (std::strlen(k.text) != length) continue;
    std::size_t i = 0;
    while (i < length && ascii_lower(static_cast<char>(word[i])) == k.text[i]) ++i;
    if (i == length) return &k;
  }
  return nullptr;
}

}  // namespace

LineKeyword classify_line(const std::uint8_t* line) {
  const std::uint8_t* op = field_end(line);
  if (*op == ' ') ++op;
  const std::uint8_t* end = field_end(op);
  // A label written after leading blanks ("   loop: rept 3") is a label here too.
  if (line[0] == ' ' && end > op && end[-1] == ':' && *end == ' ') {
    op = end + 1;
    end = field_end(op);
  }
  const Keyword* k = find_keyword(op, static_cast<std::size_t>(end - op));
  if (*end == ' ') ++end;
  return {k ? k->kind : None, end};
}

ConstructKind closer_of(ConstructKind opening) {
  for (const Keyword& k : Keywords)
    if (k.kind == opening) return k.closer;
  return None;
}

const std::uint8_t* next_memory_line(const std::uint8_t* p) {
  while (!at_line_end(*p)) ++p;
  if (*p == '\r') ++p;
  if (*p == '\n') ++p;
  return p;
}

}  // namespace pkt
