// The block constructs of the macro language, numbered as the capture, skip and
// loop machinery counts them, with the names messages insert for them.
#pragma once

namespace pkt {

enum class ConstructKind : int {
  None = 0,  // no block keyword
  If,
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

}  // namespace pkt
