// The emission seam: the one interface through which instruction encoders and
// data directives store bytes, reserve space, queue patches and append the
// other records the output needs. Bytes go to the code store at the output
// position, and the location counter advances with them; everything else goes
// to the record stream, interleaved with the code by position. The second pass
// and every output writer read what is stored here (emit/record_reader.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/options.h"
#include "emit/records.h"

namespace pkt {

struct Section;

// The widest field a patch completes (adrl's pair of instructions).
inline constexpr std::size_t MaxPatchedField = 8;

// Creates the first blocks of the code store and the record stream (start of run).
void start_emission();
// The block-switch rule, applied before each statement: a block that has
// EmitBlockSwitchAt bytes or more in use is left for a new one.
void begin_statement_output();

// The output position: where the next byte goes.
std::uint8_t* output_position();
// Makes sure the next n bytes stored go to the current block, so that a
// position taken now is where they will lie.
void keep_room(std::size_t n);

// Stores n bytes at the output position; the output position and the location
// counter advance by n. A statement may store any number of bytes: when the
// current block has no room, the store continues in a new block.
void emit_bytes(const void* bytes, std::size_t n);
void emit_zeros(std::size_t n);
// Little-endian values.
void emit_byte(std::uint8_t v);
void emit_half(std::uint16_t v);
void emit_word(std::uint32_t v);

// Pads the location counter to a multiple of size (a power of two) with zero bytes. The
// statement's start address advances with it, and a label this statement
// defined moves with the padding.
void align_location(std::uint32_t size);

// Advances the location counter by n: n zero bytes when n is at most 256 and
// the current section's group is not bss, a reserve record otherwise.
void reserve_space(std::uint32_t n);

// Appends the position records that bring the stream up to the current source
// position (file and line).
void mark_position();

// A patch of the field at the output position: the compiled expression in the
// expression buffer (from the start of the last compile to its end) is kept
// with the type, and the second pass completes the field. The caller stores
// the field as zero (or with the parts it knows) after queueing; a field of
// up to MaxPatchedField bytes is sure to lie at the queued position.
void queue_patch(PatchType type);
// The same for a field that is not at the output position (for instance the
// first of two words stored already).
void queue_patch_at(PatchType type, const std::uint8_t* position);

// The other records. Each marks the position first; those with an expression
// take the last compiled expression from the expression buffer.
void record_fill(unsigned item_size, std::uint32_t count);  // item_size 1, 2 or 4; advances the location
void record_entry_point(std::uint32_t register_slot);
void record_section_switch(const Section* section, std::uint32_t location);
void record_set_location(std::uint32_t address);
void record_included_binary(std::string_view file_name, std::uint32_t start,
                            std::uint32_t length);  // advances
void record_line_mark();
void record_debug_block_end();
void record_instruction_set(InstructionMode mode);
void record_end();

}  // namespace pkt
