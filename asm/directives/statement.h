// Statement processing: the label field and the dispatch of the opcode field to
// an instruction, a directive or a macro, with the keyword-end rules they share.
#pragma once
#include <cstdint>

namespace pkt {

struct Symbol;

enum class LabelState { None, New, Existing };

// Block keywords, numbered as the capture, skip and loop machinery counts them.
enum class ConstructKind : int {
  If = 1,
  ElseIf,
  Else,
  EndIf,
  Rept,
  Endr,
  While,
  Endw,
  Case,
  EndCase,
  Macro,
  Endm,
  Do,
  Until,
};
// The name a message inserts for a construct.
const char* construct_name(ConstructKind kind);

struct StatementState {
  LabelState label_state = LabelState::None;
  Symbol* label = nullptr;
  const std::uint8_t* opcode = nullptr;  // start of the opcode field
  std::uint32_t start_pc = 0;            // location counter at the start of the statement
  int short_macro_expansions = 0;        // limit 100 per statement
  bool closed_scope = false;             // the label closed the local-label scope
};

// Processes the statement in the LineBuffer.
void process_statement();

}  // namespace pkt
