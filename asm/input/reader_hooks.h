// The points where the line reader hands over to the macro language: backslash
// escapes, short macros met while lines are captured or skipped, and the end of
// a macro body. The macro language installs its routines at the start of each
// run; the defaults decline, find nothing and end nothing.
#pragma once
#include <cstdint>

namespace pkt {

// What a consumed backslash escape puts into the line.
struct BackslashInsert {
  const std::uint8_t* text = nullptr;    // zero-terminated text to insert
  const std::uint8_t* resume = nullptr;  // where reading goes on after the escape
};

enum class RawExpansion {
  None,      // the opcode field names no short macro: the line stays as read
  Expanded,  // the LineBuffer now holds the short macro's expansion
  Dropped,   // the expansion's parameters were in error (reported): drop the line
};

struct ReaderHooks {
  // Called by fetch_line at each '\' (in every field, inside strings and inside
  // bracketed text). after points at the character after the backslash. Returns
  // true when the escape was consumed and *out is filled; false to decline, in
  // which case the reader stores the backslash as an ordinary character.
  // Outside strings and brackets the reader copies the inserted text through its
  // tokenising rules (without substituting again); inside them, unchanged.
  bool (*backslash_subst)(const std::uint8_t* after, BackslashInsert* out) = [](auto, auto) { return false; };
  // Called by fetch_line_raw after each line it reads.
  RawExpansion (*expand_short_macro_in_raw_line)() = [] { return RawExpansion::None; };
  // Called at the end of a macro body (or the prelude), after the loop check and
  // the InputFrame pop: removes the call's locals and parameters and pops its frame.
  void (*end_macro_call)() = [] {};
};

}  // namespace pkt
