// Stored macro bodies: the parameter header and the lines of a macro or short
// macro, kept while the definition or any running call uses them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "macros/macros_state.h"

namespace pkt {

struct Symbol;

bool is_macro(const Symbol* sym);
bool is_short_macro(const Symbol* sym);
MacroBody* body_of(const Symbol* macro);
const std::uint8_t* body_header(const MacroBody* body);
const std::uint8_t* body_lines(const MacroBody* body);

// Keeps the first `used` bytes of the CaptureBuffer (header, zero, lines) as a body.
MacroBody* store_body(std::size_t used, std::uint32_t uses);
// Drops one use of a body; the last use releases it.
void release_body(MacroBody* body);
// Drops a macro's definition: the name is taken out of the symbol table at once,
// the body goes with its last use. The record itself stays (undefined, out of
// the table), so that whatever still points at it never reads released memory.
void purge_macro(Symbol* macro);

// Calls fn for each parameter name of a header with its position (1, 2, ...).
template <class Fn>
void for_each_param_name(const std::uint8_t* header, Fn fn) {
  const char* p = reinterpret_cast<const char*>(header);
  if (*p == '*') ++p;
  if (*p == ',') ++p;
  for (int position = 1; *p; ++position) {
    const char* end = p;
    while (*end && *end != ',') ++end;
    fn(std::string_view(p, static_cast<std::size_t>(end - p)), position);
    p = *end ? end + 1 : end;
  }
}

}  // namespace pkt
