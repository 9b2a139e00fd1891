// The rows of the directive table that belong to the instruction sets.
#pragma once
#include "core/directive_row.h"

namespace pkt {

DirectiveRows arm_directive_rows();

}  // namespace pkt
