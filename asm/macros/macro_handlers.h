// The handlers of the macro language's directives, one per directive; each
// takes the operand field.
#pragma once
#include <cstdint>

namespace pkt {

// Conditionals.
void directive_if(const std::uint8_t* operands);
void directive_elseif(const std::uint8_t* operands);
void directive_else(const std::uint8_t* operands);
void directive_endif(const std::uint8_t* operands);
void directive_case(const std::uint8_t* operands);
void directive_endcase(const std::uint8_t* operands);
// Loops.
void directive_rept(const std::uint8_t* operands);
void directive_endr(const std::uint8_t* operands);
void directive_while(const std::uint8_t* operands);
void directive_endw(const std::uint8_t* operands);
void directive_do(const std::uint8_t* operands);
void directive_until(const std::uint8_t* operands);
// Macro definitions.
void directive_macro(const std::uint8_t* operands);
void directive_macros(const std::uint8_t* operands);
void directive_purge(const std::uint8_t* operands);
void directive_endm(const std::uint8_t* operands);
// Inside a call.
void directive_mexit(const std::uint8_t* operands);
void directive_local(const std::uint8_t* operands);
void directive_shift(const std::uint8_t* operands);

}  // namespace pkt
