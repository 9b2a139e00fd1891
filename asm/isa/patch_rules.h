// The second-pass rule of every patch type: the range a value must lie in and
// how it goes into the field already stored (data bytes are stored, instruction
// fields are ORed into the instruction).
#pragma once
#include <cstdint>

#include "isa/patch_types.h"

namespace pkt {

// What applying a rule came to: nullptr on success, or the message to report
// (its %l takes arg). An unknown type gives the message "internal error (patch %d)"
// with the type as arg.
struct PatchOutcome {
  const char* message = nullptr;
  std::int32_t arg = 0;
  bool fatal = false;  // the type has no rule: the run cannot go on
};

// Applies the rule of type to the field at p for the value v. On failure the
// field is left as it was.
PatchOutcome apply_patch(std::uint8_t type, std::uint8_t* p, std::int32_t v);

}  // namespace pkt
