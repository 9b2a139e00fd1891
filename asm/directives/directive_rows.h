// The rows of the directive table for the directives of this folder.
#pragma once
#include "core/directive_row.h"

namespace pkt {

DirectiveRows directive_rows();

}  // namespace pkt
