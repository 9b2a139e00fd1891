// Expressions for the linkable object file: whether a stored expression can be
// completed here (it is absolute) or must go to the linker, and its translation
// into the object file's operand types.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pkt {

class ObjectBytes;

// True when the stored (prefix) sequence only combines constants, symbols with
// absolute values and differences of two addresses in one section: its value
// is final now. Anything relocatable, imported, undefined or naming a section
// or group address is left to the linker.
bool object_expr_is_absolute(const std::uint8_t* seq, std::size_t length);

// Appends the sequence as an object expression (prefix order, each operator
// before its right operand and then its left one). A symbol that is neither
// defined nor imported is "Symbol '%n' not defined"; an expression that grows
// beyond MaxObjectExpr bytes is "Expression too complex". False after such an
// error (out then holds a partial expression).
bool translate_object_expr(const std::uint8_t* seq, std::size_t length, ObjectBytes& out);

}  // namespace pkt
