// Thumb loads and stores: Rd and an address with an immediate or register
// offset, relative to sp or pc, a label (pc-relative) or a literal, each form
// taken from the mnemonic's row of the base-word table.
#include "arm/instruction_output.h"
#include "arm/thumb_encoders.h"

namespace pkt {

namespace {

// The base word of each addressing form; 0: the form does not exist.
struct TransferForms {
  std::uint16_t register_offset;   // [Rb,Ro]
  std::uint16_t immediate_offset;  // [Rb,#imm] (the offset counts units of the transfer size)
  std::uint16_t sp_relative;       // [sp,#imm]
  std::uint16_t pc_relative;       // [pc,#imm], a label, a literal
  std::uint32_t size;              // bytes per transfer: the offset's unit
};

constexpr TransferForms TransferTable[] = {
    /* ldr */ {0x5800, 0x6800, 0x9800, 0x4800, 4},
    /* str */ {0x5000, 0x6000, 0x9000, 0, 4},
    /* ldrb */ {0x5C00, 0x7800, 0, 0, 1},
    /* strb */ {0x5400, 0x7000, 0, 0, 1},
    /* ldrh */ {0x5A00, 0x8800, 0, 0, 2},
    /* strh */ {0x5200, 0x8000, 0, 0, 2},
    /* ldsb */ {0x5600, 0, 0, 0, 1},
    /* ldsh */ {0x5E00, 0, 0, 0, 2},
};

constexpr int RoField = 6;
constexpr int OffsetField = 6;
constexpr std::uint32_t OffsetMax = 31;  // the 5-bit immediate offset
constexpr std::uint32_t WordScale = 4;
constexpr std::uint32_t SpOffsetMax = 255;

std::uint16_t form(std::uint16_t base) {
  if (base == 0) illegal_addressing_mode();
  return base;
}

std::uint16_t with(std::uint16_t base, std::uint32_t fields) {
  return static_cast<std::uint16_t>(base | fields);
}

}  // namespace

void encode_thumb_transfer(ThumbInstruction& in) {
  const TransferForms& row = TransferTable[in.half];
  classify_operands(in);
  require_operands(in, 2, 2);
  const std::uint16_t rd = low_register(in.ops[0]);
  const ThumbOperand& address = in.ops[1];
  switch (address.kind) {
    case OperandClass::RegisterOffset:
      in.half = with(form(row.register_offset), address.offset << RoField | address.reg << ThumbRsField | rd);
      break;
    case OperandClass::ImmediateOffset:
      in.half = with(form(row.immediate_offset), address.reg << ThumbRsField | rd);
      in.half = with(in.half, known_scaled(address, row.size, OffsetMax) << OffsetField);
      break;
    case OperandClass::SpOffset:
      in.half = with(form(row.sp_relative), rd << ThumbRd8Field);
      in.half = with(in.half, known_scaled(address, WordScale, SpOffsetMax));
      break;
    case OperandClass::PcOffset:
      in.half = with(form(row.pc_relative), rd << ThumbRd8Field);
      place_thumb_field(in, address, PatchType::ThumbWordOffset, word_offset_field);
      break;
    case OperandClass::Other:
      in.half = with(form(row.pc_relative), rd << ThumbRd8Field);
      place_thumb_field(in, pc_relative(address, thumb_word_pc_offset), PatchType::ThumbWordOffset,
                        word_offset_field);
      break;
    case OperandClass::Literal:
      in.half = with(form(row.pc_relative), rd << ThumbRd8Field);
      return encode_thumb_literal_load(in, address);
    default: illegal_addressing_mode();
  }
  finish_thumb_instruction(in);
}

}  // namespace pkt
