// The rows of the directive table that belong to the instruction sets, and
// their handlers.
#pragma once
#include <cstdint>

#include "core/directive_row.h"

namespace pkt {

DirectiveRows arm_directive_rows();

void directive_code16(const std::uint8_t* operands);
void directive_code32(const std::uint8_t* operands);
void directive_ltorg(const std::uint8_t* operands);

}  // namespace pkt
