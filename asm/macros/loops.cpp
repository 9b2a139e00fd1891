// The three loops: rept/endr, while/endw and do/until. A body met in file text
// is captured once and re-read from memory for each repetition; a body inside
// memory text (a macro or an enclosing loop) is re-read where it stands. Each
// kind has its own stack of frames and its own depth in the current input.
#include <cstring>
#include <memory>

#include "core/diag.h"
#include "core/mempool.h"
#include "input/char_tables.h"
#include "input/input_state.h"
#include "input/source_files.h"
#include "input/tokens.h"
#include "macros/capture.h"
#include "macros/line_keywords.h"
#include "macros/macro_handlers.h"
#include "macros/macros_state.h"
#include "output/listing.h"
#include "symbols/expr.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

constexpr std::uint32_t LoopPollInterval = 500;

struct LoopKind {
  LoopFrame* MacrosState::*stack;
  int InputState::*depth;
  ConstructKind opening, closer;
  const char* no_loop;  // the closer's message when no loop of the kind is open
};

const LoopKind Rept{&MacrosState::repts, &InputState::rept_depth, ConstructKind::Rept, ConstructKind::Endr,
                    "No corresponding rept"};
const LoopKind While{&MacrosState::whiles, &InputState::while_depth, ConstructKind::While,
                     ConstructKind::Endw, "No corresponding while"};
const LoopKind Do{&MacrosState::dos, &InputState::do_depth, ConstructKind::Do, ConstructKind::Until,
                  "No corresponding do"};

struct LoopBody {
  const std::uint8_t* start = nullptr;
  PooledText* captured = nullptr;
  const std::uint8_t* resume = nullptr;
};

// The body of a loop that starts here: captured from file text, or in place in
// memory text. False when the capture reported a mismatch (the block is dropped).
bool take_body(const LoopKind& kind, LoopBody* body) {
  InputState& in = input_state();
  if (!read_ptr_in_file_text()) {
    body->start = in.read_ptr;
    return true;
  }
  const std::size_t used = capture_body(kind.closer, current_position(), 0, true);
  if (!used) return false;
  body->captured = keep_captured(used);
  body->start = body->captured->text;
  body->resume = in.read_ptr;
  return true;
}

// Passes over a body in memory text up to its closer, counting nested loops of the kind.
void skip_memory_body(const LoopKind& kind) {
  InputState& in = input_state();
  const std::uint8_t* p = in.read_ptr;
  int nested = 0;
  while (*p != EndOfText && *p != 0) {
    const ConstructKind k = classify_line(p).kind;
    p = next_memory_line(p);
    if (k == kind.opening) ++nested;
    if (k == kind.closer && nested-- == 0) break;
  }
  in.read_ptr = p;
}

// A loop that runs no repetition: a captured body is released (reading goes on
// after its closing line already); one in memory text is passed over.
void drop_body(const LoopKind& kind, const LoopBody& body) {
  if (body.captured)
    release_text(body.captured);
  else
    skip_memory_body(kind);
}

void start_loop(const LoopKind& kind, const LoopBody& body, std::int32_t count, PooledText* condition) {
  auto* f = static_cast<LoopFrame*>(pool_alloc(sizeof(LoopFrame)));
  MacrosState& m = macros_state();
  *f = LoopFrame{m.*kind.stack, count, body.start, body.captured, body.resume, condition};
  m.*kind.stack = f;
  InputState& in = input_state();
  ++(in.*kind.depth);
  in.read_ptr = body.start;
}

// The innermost loop of the kind, which must belong to the current input. A
// closer read from a loop body in memory is not listed.
LoopFrame& open_loop(const LoopKind& kind) {
  if (!input_state().line_from_file) list_drop();
  LoopFrame* f = macros_state().*kind.stack;
  if (input_state().*kind.depth == 0 || !f) error_and_recover(kind.no_loop);
  return *f;
}

void repeat_loop(const LoopFrame& f) {
  input_state().read_ptr = f.body;
  if (++macros_state().loop_steps % LoopPollInterval == 0) poll_user_abort();
}

void end_loop(const LoopKind& kind) {
  MacrosState& m = macros_state();
  InputState& in = input_state();
  LoopFrame* f = m.*kind.stack;
  m.*kind.stack = f->link;
  --(in.*kind.depth);
  if (f->captured) {
    in.read_ptr = f->resume;
    release_text(f->captured);
    resync_window();
  }
  release_text(f->condition);
  pool_free(f, sizeof(LoopFrame));
}

std::int32_t required_operand(const std::uint8_t* p) {
  const std::uint8_t* end;
  const std::int32_t n = eval_required(p, &end);
  expect_end(end);
  return n;
}

PooledText* copy_text(const std::uint8_t* p) {
  const std::size_t n = std::strlen(reinterpret_cast<const char*>(p)) + 1;
  const std::size_t size = offsetof(PooledText, text) + n;
  auto* block = static_cast<PooledText*>(pool_alloc(size));
  block->size = size;
  std::memcpy(block->text, p, n);
  return block;
}

// A while condition at its endw: evaluated again, an unknown value counting as zero.
std::int32_t condition_value(const PooledText* condition) {
  std::uint8_t* line = input_state().line_buffer;
  std::memcpy(line, condition->text, condition->size - offsetof(PooledText, text));
  reset_expr_buffer();
  compile_expr(line);
  const ExprState& e = symbols_state().expr;
  return e.known ? e.value : 0;
}

}  // namespace

void directive_rept(const std::uint8_t* p) {
  const std::int32_t n = required_operand(p);
  LoopBody body;
  if (!take_body(Rept, &body)) return;
  if (n > 0) {
    start_loop(Rept, body, n, nullptr);
    return;
  }
  drop_body(Rept, body);
  if (n < 0) error_and_recover("Repeat count must not be negative");
}

void directive_endr(const std::uint8_t*) {
  LoopFrame& f = open_loop(Rept);
  if (--f.count != 0)
    repeat_loop(f);
  else
    end_loop(Rept);
}

void directive_while(const std::uint8_t* p) {
  // The condition is kept as written: evaluating it replaces string equates in the line.
  std::unique_ptr<PooledText, void (*)(PooledText*)> condition(copy_text(p), release_text);
  const std::int32_t n = required_operand(p);
  LoopBody body;
  if (!take_body(While, &body)) return;
  if (n == 0)
    drop_body(While, body);
  else
    start_loop(While, body, 0, condition.release());
}

void directive_endw(const std::uint8_t*) {
  LoopFrame& f = open_loop(While);
  if (condition_value(f.condition) != 0)
    repeat_loop(f);
  else
    end_loop(While);
}

void directive_do(const std::uint8_t*) {
  LoopBody body;
  if (take_body(Do, &body)) start_loop(Do, body, 0, nullptr);
}

void directive_until(const std::uint8_t* p) {
  LoopFrame& f = open_loop(Do);
  if (required_operand(p) == 0)
    repeat_loop(f);
  else
    end_loop(Do);
}

}  // namespace pkt
