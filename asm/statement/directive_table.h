// The directive table: every directive keyword the statement processor knows,
// with its operand rule, whether it gives the label its meaning, and its handler.
#pragma once
#include <cstdint>

#include "statement/keyword.h"

namespace pkt {

// Runs a directive; operands is its operand field (empty when there is none).
using DirectiveHandler = void (*)(const std::uint8_t* operands);

struct Directive {
  const char* keyword;  // lower case, as matched
  OperandRule operands;
  bool names_label;  // the label names what the directive defines, not a location
  DirectiveHandler run;
};

// The directive that the opcode field at op names, after the keyword-end rules;
// nullptr when none does. Sets *operands to its operand field.
const Directive* match_directive(const std::uint8_t* op, const std::uint8_t** operands);

}  // namespace pkt
