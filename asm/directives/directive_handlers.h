// The handlers the directive table dispatches to, one per directive; each takes
// the operand field.
#pragma once
#include <cstdint>

namespace pkt {

// Equates.
void directive_equ(const std::uint8_t* operands);
void directive_set(const std::uint8_t* operands);
void directive_equs(const std::uint8_t* operands);
void directive_substr(const std::uint8_t* operands);
void directive_equr(const std::uint8_t* operands);
void directive_alias(const std::uint8_t* operands);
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
// Messages.
void directive_inform(const std::uint8_t* operands);
void directive_fail(const std::uint8_t* operands);

}  // namespace pkt
