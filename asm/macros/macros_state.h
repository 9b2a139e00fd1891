// The state of the macro language: macro calls, loops and conditionals in
// progress, and the scratch buffers bodies and parameters are built in.
// Reached through macros_state().
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/layer_state.h"
#include "macros/constructs.h"

namespace pkt {

struct Symbol;

inline constexpr std::size_t CaptureBufferSize = 32768;
inline constexpr std::size_t ParamBufferSize = 4096;
inline constexpr int MacroSlots = 32;  // slot 0 (the .suffix) and slots 1 to 31

// A text kept in a pool block that records its own size: a captured loop body
// or a while condition.
struct PooledText {
  std::size_t size;
  std::uint8_t text[1];
};

// A macro or short macro body: the parameter header, a zero byte, then the body
// lines, each ending in a carriage return, and the end-of-text byte.
struct MacroBody {
  std::size_t size;
  std::uint32_t uses;  // 1 for the definition plus one per running call
  std::uint8_t text[1];
};

// One 'local' line of a running call: its names, comma-separated.
struct LocalList {
  LocalList* link;
  std::size_t size;
  std::uint8_t names[1];
};

// A running call, the innermost one on top. Parameter texts end in a zero byte
// and a marker: 0 for a plain text, and in a {} list 134 when another element
// follows, 135 after the last.
struct MacroCall {
  MacroCall* link;  // the enclosing call
  Symbol* macro;    // nullptr for the frame the prelude runs in
  MacroBody* body;  // nullptr for the prelude
  const std::uint8_t* slots[MacroSlots];
  std::int32_t narg;
  std::uint32_t invocation;
  const std::uint8_t* star_text;  // \*
  const std::uint8_t* line_text;  // \_
  LocalList* locals;
  void* texts;  // pool block of the texts above
  std::size_t texts_size;
};

// One running loop. Each kind has its own stack; the innermost loop is on top.
struct LoopFrame {
  LoopFrame* link;
  std::int32_t count;          // rept: repetitions still to run
  const std::uint8_t* body;    // first line of the body
  PooledText* captured;        // the body captured from file text, or nullptr
  const std::uint8_t* resume;  // where file reading goes on after a captured body
  PooledText* condition;       // while: the operand field, evaluated at each endw
};

// A line of source text (file number and line) that messages may go back to.
struct TextPosition {
  int file;
  std::int32_t line;
};

struct MacrosState {
  // Macro calls.
  MacroCall* call = nullptr;  // innermost running call
  std::int32_t calls = 0;     // calls running
  std::uint32_t serial = 0;   // MacroSerial: calls and short-macro expansions so far
  std::int32_t short_macros = 0;
  // Loops.
  LoopFrame* repts = nullptr;
  LoopFrame* whiles = nullptr;
  LoopFrame* dos = nullptr;
  std::uint32_t loop_steps = 0;  // repetitions, for the user-abort poll
  // Conditionals.
  TextPosition if_at{-1, 0};           // the most recent 'if'
  TextPosition case_at{-1, 0};         // the most recent 'case'
  std::vector<TextPosition> main_ifs;  // the 'if's of the main source still open
  bool elseif_pending = false;         // the next statement is the elseif a skip stopped at
  bool case_option_pending = false;    // the next statement is the option line that matched
  bool line_held = false;              // that line is in the LineBuffer already
  // Scratch.
  std::vector<ConstructKind> capture_levels;  // closers a capture is looking for
  std::uint8_t capture[CaptureBufferSize] = {};
  std::uint8_t params[ParamBufferSize] = {};
  std::uint8_t escape_text[16] = {};  // the text of \@, \#, \$ and \^
};

inline MacrosState& macros_state() { return bound_state<MacrosState>(); }

}  // namespace pkt
