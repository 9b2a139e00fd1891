// The Symbol record: one for every name the assembler knows (labels, equates,
// macros, sections, built-ins, local labels), allocated from the pool with its
// name stored inline after the fixed fields.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/diag.h"

namespace pkt {

struct Symbol {
  Symbol* link;         // next symbol in the same bucket
  std::intptr_t value;  // number, offset, register, function code, or a pointer (by kind)
  void* aux;            // section record, owned text/expression block, or macro body (by kind)
  std::uint32_t flags;  // SymbolFlags
  std::uint16_t ext_number;
  std::uint8_t name_len;  // 1 to 255
  char name[1];           // name_len bytes, not terminated

  std::string_view name_view() const { return {name, name_len}; }
  // Bytes to allocate for a symbol with a name of len bytes.
  static constexpr std::size_t size_for(std::size_t len) { return offsetof(Symbol, name) + len; }
};

// Message arguments and messages that name a symbol (%n).
inline void set_arg_symbol(int i, const Symbol* sym) {
  set_arg_name(i, sym ? sym->name_view() : std::string_view());
}
[[noreturn]] inline void err_multiply_defined(const Symbol* label) {
  err_multiply_defined(label->name_view());
}

}  // namespace pkt
