// The ARM instruction being assembled: its word as the fields are ORed in, the
// read position in the operand field, and the patch an operand not known yet
// leaves for the second pass. It lives for one statement.
#pragma once
#include <cstddef>
#include <cstdint>

#include "isa/patch_types.h"

namespace pkt {

// A field whose value is not known yet: its patch type and the compiled
// expression (a span of the statement's expression buffer) that completes it.
struct PendingPatch {
  bool wanted = false;
  PatchType type = PatchType::Word;
  std::size_t expr_start = 0, expr_end = 0;
};

// An operand expression compiled into the expression buffer.
struct OperandValue {
  bool known;
  std::int32_t value;  // when known
};

struct ArmInstruction {
  std::uint32_t word;
  const std::uint8_t* p;  // next unread character of the operand field
  PendingPatch patch;
};

// Keeps the last compiled expression as the patch of the given type. The
// patch is queued only when the whole statement has been read, so a statement
// abandoned later leaves no patch behind.
void defer_field(PendingPatch* patch, PatchType type);

struct ArmField;
// A known value goes into the instruction through its field rule (whose fault
// abandons the statement); an unknown one becomes the pending patch of type.
void place_field(ArmInstruction& in, const OperandValue& v, PatchType type, ArmField (*rule)(std::int32_t));

}  // namespace pkt
