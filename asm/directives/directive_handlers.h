// The handlers the directive table dispatches to, one per directive; each takes
// the operand field.
#pragma once
#include <cstdint>

namespace pkt {

// Equates.
void directive_equ(const std::uint8_t* operands);
// Also serves the = form. The operand must evaluate at once, and the label must be new or already
// redefinable: n set 1 followed by n set 2 leaves 2.
void directive_set(const std::uint8_t* operands);
void directive_equs(const std::uint8_t* operands);
void directive_substr(const std::uint8_t* operands);
// Takes a register or an already known expression and stores its number; unlike set, it refuses a
// label that is not new.
void directive_equr(const std::uint8_t* operands);
// The label keeps a pointer to the target symbol, so the target must already be in the table.
void directive_alias(const std::uint8_t* operands);
// Takes its symbol from the operand, not from the label, and unlinks that name from the table.
void directive_disable(const std::uint8_t* operands);
// Text stack.
void directive_pushp(const std::uint8_t* operands);
void directive_popp(const std::uint8_t* operands);
// Options.
void directive_opt(const std::uint8_t* operands);
void directive_pusho(const std::uint8_t* operands);
void directive_popo(const std::uint8_t* operands);
void directive_radix(const std::uint8_t* operands);
void directive_list(const std::uint8_t* operands);
void directive_nolist(const std::uint8_t* operands);
void directive_public(const std::uint8_t* operands);
// Exports and imports.
void directive_xdef(const std::uint8_t* operands);
void directive_xref(const std::uint8_t* operands);
// An undefined name gets both the import and export flags, a defined one only the export flag.
// Listing a name twice is an error here, whereas xdef and xref accept their own repeats.
void directive_global(const std::uint8_t* operands);
// Modules.
void directive_module(const std::uint8_t* operands);
void directive_modend(const std::uint8_t* operands);
// Source control.
void directive_include(const std::uint8_t* operands);
void directive_end(const std::uint8_t* operands);
// Placement.
void directive_org(const std::uint8_t* operands);
void directive_unit(const std::uint8_t* operands);
// Sections and groups.
void directive_section(const std::uint8_t* operands);
void directive_sectionb(const std::uint8_t* operands);
void directive_sectionw(const std::uint8_t* operands);
void directive_sectiond(const std::uint8_t* operands);
void directive_group(const std::uint8_t* operands);
void directive_pushs(const std::uint8_t* operands);
void directive_pops(const std::uint8_t* operands);
void directive_obj(const std::uint8_t* operands);
void directive_objend(const std::uint8_t* operands);
// Messages.
void directive_inform(const std::uint8_t* operands);
void directive_fail(const std::uint8_t* operands);
// Data values.
void directive_dcb(const std::uint8_t* operands);
// Aligns to 2 once, before the first item. Items run from -32768 to 65535, so -1 and 65535 store
// the same bits.
void directive_dcw(const std::uint8_t* operands);
void directive_dcd(const std::uint8_t* operands);
// Takes one unbroken run of digits without commas: 0AFF stores 0A, then FF, while 0AF is rejected
// before any byte is stored.
void directive_hex(const std::uint8_t* operands);
void directive_ieee32(const std::uint8_t* operands);
// Emits two words per item, low one first: 1.0 gives 00000000, then 3FF00000.
void directive_ieee64(const std::uint8_t* operands);
void directive_datasize(const std::uint8_t* operands);
// Needs an earlier datasize. At width 2, -1 stores FF FF and $10000 overflows.
void directive_data(const std::uint8_t* operands);
// Fills, reservations and alignment.
void directive_dcbb(const std::uint8_t* operands);
void directive_dcbw(const std::uint8_t* operands);
void directive_dcbd(const std::uint8_t* operands);
void directive_dsb(const std::uint8_t* operands);
void directive_dsw(const std::uint8_t* operands);
void directive_dsd(const std::uint8_t* operands);
void directive_cnop(const std::uint8_t* operands);
// The __rs counter.
void directive_rb(const std::uint8_t* operands);
void directive_rw(const std::uint8_t* operands);
void directive_rd(const std::uint8_t* operands);
void directive_rsset(const std::uint8_t* operands);
void directive_rsreset(const std::uint8_t* operands);
// Binary inclusion.
void directive_incbin(const std::uint8_t* operands);

}  // namespace pkt
