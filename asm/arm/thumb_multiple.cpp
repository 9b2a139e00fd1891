// Thumb multiple transfers: ldmia and stmia with a low base that is always
// written back, push and pop with lr or pc besides the low registers.
#include "arm/operands.h"
#include "arm/thumb_encoders.h"
#include "core/diag.h"

namespace pkt {

namespace {

constexpr std::uint32_t LowRegisters = 0xFF;
constexpr std::uint16_t ExtraRegisterBit = 1u << 8;  // lr for push, pc for pop
constexpr std::uint16_t PopBit = 1u << 11;
constexpr std::uint32_t LinkRegister = 1u << 14;
constexpr std::uint32_t ProgramCounter = 1u << 15;

[[noreturn]] void list_error() { error_and_recover("Error in multiple register list"); }

// The list, which may name only low registers, and nothing after it.
std::uint16_t low_register_list(ThumbInstruction& in, std::uint32_t list) {
  if (list & ~LowRegisters) list_error();
  if (*in.p) err_chars_at_end();
  return static_cast<std::uint16_t>(list);
}

}  // namespace

void encode_thumb_multiple(ThumbInstruction& in) {
  const std::uint16_t rb = parse_low_register(&in.p);
  if (!skip_char(&in.p, '!')) illegal_addressing_mode();
  expect_comma(&in.p);
  const std::uint32_t list = parse_register_list(&in.p);
  in.half = static_cast<std::uint16_t>(in.half | rb << ThumbRd8Field | low_register_list(in, list));
  finish_thumb_instruction(in);
}

void encode_thumb_stack(ThumbInstruction& in) {
  std::uint32_t list = parse_register_list(&in.p);
  const std::uint32_t extra = (in.half & PopBit) ? ProgramCounter : LinkRegister;
  if (list & extra) {
    in.half |= ExtraRegisterBit;
    list &= ~extra;
  }
  in.half |= low_register_list(in, list);
  finish_thumb_instruction(in);
}

}  // namespace pkt
