// Body capture for loops and macro definitions, and the pool blocks captured
// texts are kept in.
#include "macros/capture.h"

#include <cstring>

#include "core/core_state.h"
#include "core/diag.h"
#include "core/mempool.h"
#include "input/char_tables.h"
#include "input/input_state.h"
#include "input/line_reader.h"
#include "macros/line_keywords.h"

namespace pkt {

namespace {

constexpr std::uint8_t LineEnd = '\r';

bool is_opening(ConstructKind k) { return closer_of(k) != ConstructKind::None; }

bool is_closer(ConstructKind k) {
  using enum ConstructKind;
  return k == ElseIf || k == Else || k == EndIf || k == Endr || k == Endw || k == EndCase || k == Endm ||
         k == Until;
}

}  // namespace

// Copies the line without its zero byte. The check asks for two bytes more than the text: the
// carriage return and the end-of-text byte. With 10 bytes used, "nop" fills 10 to 12, the return
// goes to 13 and the result is 14.
std::size_t capture_line(std::size_t used) {
  const std::uint8_t* line = input_state().line_buffer;
  const std::size_t n = std::strlen(reinterpret_cast<const char*>(line));
  if (used + n + 2 > CaptureBufferSize) fatal_error("Replicated text too big");
  std::uint8_t* out = macros_state().capture + used;
  std::memcpy(out, line, n);
  out[n] = LineEnd;
  return used + n + 1;
}

// Makes no bounds check of its own; it relies on the byte capture_line leaves free.
std::size_t finish_capture(std::size_t used) {
  macros_state().capture[used] = EndOfText;
  return used + 1;
}

// levels is a stack of the closers still awaited, outermost first. An if inside a loop makes it
// Endr, EndIf; the matching endif pops one, and the endr then empties it and ends the capture.
std::size_t capture_body(ConstructKind closer, TextPosition at, std::size_t used, bool keep_closer) {
  std::vector<ConstructKind>& levels = macros_state().capture_levels;
  levels.assign(1, closer);
  bool mismatch = false;
  while (!levels.empty()) {
    if (!fetch_line_raw()) {
      // The message gives the position of the outer block but names the innermost closer still
      // awaited.
      go_to_position(at);
      fatal_unfinished_construct(construct_name(levels.back()));
    }
    // Each line is stored before it is classified, so leaving out the final closer only means
    // going back to this length.
    const std::size_t line_at = used;
    used = capture_line(used);
    const ConstructKind k = classify_line(input_state().line_buffer).kind;
    if (k == levels.back()) {
      levels.pop_back();
      if (levels.empty() && !keep_closer) used = line_at;
    } else if (is_opening(k)) {
      // An else or elseif directly inside an if belongs to it and leaves the stack as it is.
      levels.push_back(closer_of(k));
    } else if (is_closer(k) && !(levels.back() == ConstructKind::EndIf &&
                                 (k == ConstructKind::Else || k == ConstructKind::ElseIf))) {
      // Only the first mismatch is reported, but reading goes on to the outer closer so that the
      // rest of the block is consumed too.
      if (!mismatch) {
        set_arg_text(0, construct_name(levels.back()));
        report_error("expecting '%s' at this point");
      }
      mismatch = true;
    }
  }
  // 0 is free to mean a dropped block, since finish_capture returns at least 1.
  return mismatch ? 0 : finish_capture(used);
}

// size covers the header as well as the text, because release_text hands it to pool_free.
PooledText* keep_captured(std::size_t used) {
  const std::size_t size = offsetof(PooledText, text) + used;
  auto* block = static_cast<PooledText*>(pool_alloc(size));
  block->size = size;
  std::memcpy(block->text, macros_state().capture, used);
  return block;
}

void release_text(PooledText* text) {
  if (text) pool_free(text, text->size);
}

TextPosition current_position() {
  const SourcePosition& pos = core_state().pos;
  return {pos.file, pos.line};
}

// Changes only the reported file and line; the read pointer stays where it is.
void go_to_position(TextPosition at) {
  SourcePosition& pos = core_state().pos;
  pos.file = at.file;
  pos.line = at.line;
}

}  // namespace pkt
