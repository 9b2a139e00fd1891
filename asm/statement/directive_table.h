// The directive table: every directive keyword the statement processor knows,
// merged from the rows of each family, and the directive matcher.
#pragma once
#include <cstdint>

#include "core/directive_row.h"

namespace pkt {

// The directive that the opcode field at op names, after the keyword-end rules;
// nullptr when none does. Sets *operands to its operand field.
const Directive* match_directive(const std::uint8_t* op, const std::uint8_t** operands);

}  // namespace pkt
