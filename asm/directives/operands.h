// Operand readers shared by the directives: the end of the operand field, quoted
// strings, and the statement's label and its redefinition.
#pragma once
#include <cstdint>
#include <string>

namespace pkt {

struct Symbol;

inline bool is_string_token(std::uint8_t c) { return c == 254 || c == 255; }

// "Unexpected characters at end of line" unless p is the end of the line.
void expect_end(const std::uint8_t* p);
// Reads the quoted string starting at p (a string token) into *text; returns the
// first character after the closing token. p must point at a string token.
const std::uint8_t* read_string(const std::uint8_t* p, std::string* text);
// The statement's label, or "Statement must have a label".
Symbol* require_label();
// Marks the label as accepted by its directive (it is not multiply defined).
void accept_label();
// Gives a label defined by this statement back its undefined state, so that the
// directive can give it another meaning (its expression must not see it as a
// label at the current location).
void undefine_new_label(Symbol* label);
// Makes sym a string equate holding text (an old text is released first).
void make_string_equate(Symbol* sym, const std::string& text);

}  // namespace pkt
