// The value rules of ARM instruction fields, shared by the encoders (known
// values) and the second pass (patches).
#include "isa/arm_fields.h"

#include "isa/arm_bits.h"
#include "isa/arm_messages.h"
#include "isa/rotated_immediate.h"

namespace pkt {

namespace {

// Turns a value into the bits of one ARM instruction field, or into a fault carrying the message
// and the number to print. Each rule checks the range first and builds bits only for a value that
// fits, touching no memory. The two or_into functions then merge the result into stored
// instruction bytes, and on a fault they write nothing. Because they OR, the field must still be
// zero in the stored word; a second value would mix with the first.
constexpr std::int64_t Offset12Max = 4095;
constexpr std::int64_t Offset8Max = 255;
constexpr std::int32_t BranchMin = -8388608;
constexpr std::int32_t BranchMax = 8388607;
constexpr std::uint32_t BranchMask = 0xFFFFFF;
constexpr std::uint32_t SwiCommentMax = 0xFFFFFF;
constexpr int NibbleShift = 4;
constexpr std::uint32_t LowNibble = 0xF;
constexpr int HighNibbleField = 8;
constexpr int WordBytes = 4;

ArmField fault(const char* message, std::int64_t arg) {
  return {0, {message, static_cast<std::int32_t>(arg)}};
}

std::uint32_t whole(std::uint32_t magnitude) { return magnitude; }

// The magnitude's high nibble goes to bits 8-11 and its low nibble stays in bits 0-3: 0x14 becomes
// 0x104.
std::uint32_t split_nibbles(std::uint32_t magnitude) {
  return (magnitude >> NibbleShift) << HighNibbleField | (magnitude & LowNibble);
}

// U when v is not negative, and the magnitude (at most max) placed in its field.
ArmField signed_offset(std::int32_t v, std::int64_t max, const char* message,
                       std::uint32_t (*place)(std::uint32_t)) {
  // Widened to 64 bits before negating, since the negation of the lowest 32-bit value does not fit
  // in 32 bits. A fault reports this magnitude, not the signed value.
  const std::int64_t magnitude = v < 0 ? -static_cast<std::int64_t>(v) : v;
  if (magnitude > max) return fault(message, magnitude);
  return {(v < 0 ? 0u : ArmUpBit) | place(static_cast<std::uint32_t>(magnitude)), {}};
}

std::uint32_t load_word(const std::uint8_t* p) {
  std::uint32_t w = 0;
  for (int i = WordBytes; i-- > 0;) w = w << 8 | p[i];
  return w;
}

void store_word(std::uint8_t* p, std::uint32_t w) {
  for (int i = 0; i < WordBytes; ++i) p[i] = static_cast<std::uint8_t>(w >> (8 * i));
}

// Two words of one opcode whose immediates are the pair split of v.
bool pair_of(std::uint32_t v, std::uint32_t opcode, ArmAddressFields* out) {
  // On failure *out stays untouched, so the caller can try the negated value with the same object.
  const auto pair = split_rotated_pair(v);
  if (!pair) return false;
  *out = {2, opcode | pair->first.field(), opcode | pair->second.field(), {}};
  return true;
}

}  // namespace

ArmField operand2_immediate_field(std::int32_t v) {
  if (auto imm = encode_rotated_immediate(static_cast<std::uint32_t>(v))) return {imm->field(), {}};
  return fault(MsgNotRepresentable, v);
}

ArmField offset12_field(std::int32_t v) { return signed_offset(v, Offset12Max, MsgOffsetRange4095, whole); }

ArmField offset8_field(std::int32_t v) {
  return signed_offset(v, Offset8Max, MsgOffsetRange255, split_nibbles);
}

ArmField coprocessor_offset_field(std::int32_t v) {
  return signed_offset(v, Offset8Max, MsgOffsetRange255, whole);
}

ArmField branch_field(std::int32_t words) {
  if (words < BranchMin || words > BranchMax) return fault(MsgIllegalValue, words);
  // The mask drops the sign bits above bit 23, which would otherwise overwrite the condition and
  // opcode when ORed in: -2 becomes 0xFFFFFE.
  return {static_cast<std::uint32_t>(words) & BranchMask, {}};
}

ArmField swi_comment_field(std::int32_t v) {
  // As unsigned, a negative value exceeds the maximum, so one comparison rejects both ends.
  if (static_cast<std::uint32_t>(v) > SwiCommentMax) return fault(MsgIllegalValue, v);
  return {static_cast<std::uint32_t>(v), {}};
}

ArmField adr_field(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  if (auto imm = encode_rotated_immediate(u)) return {ArmAddOpcode | imm->field(), {}};
  // For -8, 0xFFFFFFF8 fits no rotation, but its negation 8 does, giving SUB with 8.
  if (auto imm = encode_rotated_immediate(0u - u)) return {ArmSubOpcode | imm->field(), {}};
  return fault(MsgNotRepresentable, v);
}

ArmAddressFields adrl_fields(std::int32_t v, bool single_allowed) {
  ArmAddressFields out;
  if (single_allowed) {
    if (const ArmField one = adr_field(v); one.ok()) return {1, one.bits, 0, {}};
  }
  const auto u = static_cast<std::uint32_t>(v);
  // The split of 0x101 gives 1 and 0x100, so the fields are 0x001 and 0xC01, each with the ADD
  // bit. A value that fits one word still yields two here, the first adding 0. When both attempts
  // fail, words is still 0, which marks the fault.
  if (pair_of(u, ArmAddOpcode, &out) || pair_of(0u - u, ArmSubOpcode, &out)) return out;
  out.fault = {MsgNotRepresentable, v};
  return out;
}

PatchOutcome or_into_word(std::uint8_t* p, const ArmField& field) {
  if (field.ok()) store_word(p, load_word(p) | field.bits);
  return field.fault;
}

PatchOutcome or_into_pair(std::uint8_t* p, const ArmAddressFields& fields) {
  if (fields.words == 0) return fields.fault;
  store_word(p, load_word(p) | fields.first);
  // The second word is read and written whatever the word count, so eight bytes must be available
  // at p.
  store_word(p + WordBytes, load_word(p + WordBytes) | fields.second);
  return {};
}

}  // namespace pkt
