// The texts of a macro call as its line gives them, built in the ParamBuffer:
// slot 0 from a '.suffix', slots 1 to 31 from the operand field (strings,
// <...> brackets and {...} lists), the \* text and the \_ text.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "macros/macros_state.h"

namespace pkt {

// Offsets of the texts in the ParamBuffer.
struct CallTexts {
  static constexpr std::uint16_t None = 0xFFFF;  // an empty text
  CallTexts() { std::fill(std::begin(slots), std::end(slots), None); }
  std::uint16_t slots[MacroSlots];
  std::int32_t narg = 0;
  std::uint16_t star = None;
  std::uint16_t line = None;
  std::size_t used = 0;
};

// Reads the texts of a call whose macro name ends at name_end (a '.', the blank
// before the operands, or the line end). star is the \* text; raw_line is the
// line as it was read, for \_ (nullptr: the operand field stands in for it).
// Errors abandon the statement; a list too long for the ParamBuffer is fatal.
void read_call_texts(const std::uint8_t* name_end, std::string_view star, const std::uint8_t* raw_line,
                     CallTexts* out);

// A parameter text: its bytes, a zero byte, and the marker that tells a plain
// text (0) from an element of a {} list (134: another follows, 135: the last).
inline constexpr std::uint8_t EmptyParam[2] = {0, 0};
// The next element of a list, or an empty text after the last; a plain text stays.
const std::uint8_t* next_element(const std::uint8_t* text);
// The elements left in a list, 1 for a plain text, 0 for an empty one.
std::int32_t element_count(const std::uint8_t* text);

}  // namespace pkt
