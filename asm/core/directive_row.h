// A row of the directive table: the keyword, how its operand field is read, and
// the routine that runs it. Each family of directives (the directives, the macro
// language, the instruction sets) lists its own rows; the statement dispatch
// merges them into the one table it matches against.
#pragma once
#include <cstdint>
#include <span>

namespace pkt {

enum class OperandRule : std::uint8_t {
  None,      // bare keyword: end of line or a blank (anything after it is ignored)
  Required,  // a blank and then the operand field
  Optional,  // the operand field may be missing altogether
};

// Runs a directive; operands is its operand field (empty when there is none).
using DirectiveHandler = void (*)(const std::uint8_t* operands);

struct Directive {
  const char* keyword;  // lower case, as matched
  OperandRule operands;
  bool names_label;  // the label names what the directive defines, not a location
  DirectiveHandler run;
};

using DirectiveRows = std::span<const Directive>;

}  // namespace pkt
