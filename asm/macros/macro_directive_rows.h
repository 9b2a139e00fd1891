// The rows of the directive table for the macro language.
#pragma once
#include "core/directive_row.h"

namespace pkt {

DirectiveRows macro_directive_rows();

}  // namespace pkt
