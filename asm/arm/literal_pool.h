// Literal pools: the words that ldr Rd,=expr loads, kept pending until an
// ltorg (or the end of the source pass) places them in their section, and
// shared by loads of the same expression.
#pragma once

namespace pkt {

// Turns the last compiled expression (the literal's value) into the operand of
// its load, the address of its pool word: a placed word of the current section
// that an ARM load here reaches (only when search_placed), else a pending word
// of the current section with the same expression, else a new pending word.
// The operand becomes the last compiled expression.
void literal_operand(bool search_placed);

// ltorg: aligns to a word and places the pending words of the current section.
void dump_pool();

// After the source pass: places every pending word at the end of its section
// (without sections, after the last statement).
void dump_all_pools();

}  // namespace pkt
