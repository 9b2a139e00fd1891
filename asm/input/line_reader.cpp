// The line reader: copies the next line of file or memory text into the
// LineBuffer through the FoldTable, splitting fields with single blanks, turning
// strings and bracketed text into tokens, joining '&' continuations and
// dropping comments; bad lines are reported and dropped.
#include "input/line_reader.h"

#include <cstring>

#include "core/core_state.h"
#include "core/diag.h"
#include "input/char_tables.h"
#include "input/input_state.h"
#include "input/simple_line.h"
#include "input/source_files.h"

namespace pkt {

namespace {

constexpr std::uint32_t PollInterval = 500;

// Copies folded characters from p to out, whole blocks of eight while out has
// room for one before out_end; returns the mark (128 or above) that stopped
// it, or 0 when the room ran short first (the caller goes on byte by byte).
std::uint8_t copy_folded_blocks(const std::uint8_t*& p, std::uint8_t*& out, const std::uint8_t* out_end,
                                const std::uint8_t* fold) {
  constexpr std::ptrdiff_t Block = 8;
  while (out_end - out >= Block) {
    std::ptrdiff_t i = 0;
    std::uint8_t t = 0;
#pragma GCC unroll 8
    for (; i < Block; ++i) {
      t = fold[p[i]];
      if (t >= 128) break;
      out[i] = t;
    }
    p += i;
    out += i;
    if (i < Block) return t;
  }
  return 0;
}

// Thrown inside the copier when the line has been reported and skipped.
struct DropLine {};

enum class Outcome { Line, Empty, Dropped };

void count_line() {
  if (++input_state().total_lines % PollInterval == 0) poll_user_abort();
}

// Bytes that would stand for tokens in the LineBuffer, refused inside strings
// (and, with the bracket tokens, inside bracketed text) of file text.
bool is_token_byte(std::uint8_t c, bool in_bracket) {
  if (c == 0 || c == TokApostrophe || c == TokDoubleQuote) return true;
  return in_bracket && (c == TokBracketOpen || c == TokBracketClose);
}

// Copies one line into the LineBuffer.
class LineCopier {
 public:
  LineCopier(bool subst, bool file_text)
      : in_(input_state()),
        fold_(core_state().opts.fold),
        subst_(subst),
        ws_(core_state().opts.ws),
        source_file_text_(file_text),
        file_text_(file_text),
        p_(in_.read_ptr),
        phys_start_(in_.read_ptr),
        out_(in_.line_buffer),
        out_end_(in_.line_buffer + LineBufferSize - 1) {}

  Outcome copy() {
    Outcome result = Outcome::Dropped;
    try {
      copy_fields();
      if (out_ > in_.line_buffer && out_[-1] == ' ') --out_;
      *out_ = 0;
      result = out_ == in_.line_buffer ? Outcome::Empty : Outcome::Line;
    } catch (const DropLine&) {
    }
    in_.read_ptr = p_;
    return result;
  }

  // A comment line ('*' in the first column).
  void skip_comment_line() {
    try {
      skip_rest();
      pass_line_end();
    } catch (const DropLine&) {
    }
    in_.read_ptr = p_;
  }

 private:
  InputState& in_;
  const std::uint8_t* fold_;
  const bool subst_;
  const bool ws_;
  const bool source_file_text_;           // the line itself is file text
  bool file_text_;                        // p_ points into the window
  const std::uint8_t* p_;                 // next character
  const std::uint8_t* phys_start_;        // start of the current physical line
  const std::uint8_t* resume_ = nullptr;  // where the source goes on after an inserted text
  std::uint8_t* out_;
  std::uint8_t* const out_end_;  // room is left here for the terminator
  int field_ = 3;                // 3 label, 2 opcode, 1 operand field
  bool expanded_ = false;        // a backslash escape inserted text

  bool inserting() const { return resume_ != nullptr; }

  void put(std::uint8_t c) {
    if (out_ == out_end_) overflow();
    *out_++ = c;
  }

  void check_length() {
    if (file_text_ && p_ - phys_start_ > PhysicalLineLimit) too_long();
  }

  // Copies the folded characters up to the next marked one, whose mark it
  // returns. Kept in locals: stores through out_ could otherwise alias the
  // members and force them to be reloaded for every character. While the
  // buffer has room for a whole block, the room is checked once a block.
  std::uint8_t copy_plain_run() {
    const std::uint8_t* const fold = fold_;
    const std::uint8_t* p = p_;
    std::uint8_t* out = out_;
    std::uint8_t t = copy_folded_blocks(p, out, out_end_, fold);
    while (t < 128 && (t = fold[*p]) < 128 && out != out_end_) {
      *out++ = t;
      ++p;
    }
    p_ = p;
    out_ = out;
    if (t < 128) overflow();
    return t;
  }

  // The blanks after one that blank() kept or skipped: every one of them would
  // be skipped in turn, so they are passed at once.
  void skip_blank_run() {
    const std::uint8_t* p = p_;
    while (fold_[*p] == FoldBlank) ++p;
    p_ = p;
  }

  // The field text of the line, up to its end.
  void copy_fields() {
    for (;;) {
      const std::uint8_t t = copy_plain_run();
      check_length();
      switch (t) {
        case FoldBlank:
          if (!blank()) return;
          skip_blank_run();
          break;
        case FoldLineFeed:
        case FoldReturn:
        case FoldEndOfText:
          end_insertion();
          skip_rest();
          pass_line_end();
          return;
        case FoldSemicolon:
          skip_rest();
          pass_line_end();
          return;
        case FoldColon:
          put(':');
          if (field_ == 2) field_ = 3;
          ++p_;
          break;
        case FoldApostrophe: copy_string('\'', TokApostrophe, true); break;
        case FoldDoubleQuote: copy_string('"', TokDoubleQuote, true); break;
        case FoldLess:
          if (out_ > in_.line_buffer && opens_bracket(out_[-1], false)) {
            copy_bracket(false);
          } else {
            put('<');
            ++p_;
          }
          break;
        case FoldAmpersand:
          if (continues_line()) {
            join_next_line();
          } else {
            put('&');
            ++p_;
          }
          break;
        case FoldBackslash:
          if (!insert_in_field()) {
            put('\\');
            ++p_;
          }
          break;
        default: marked_byte(); break;
      }
    }
  }

  // A blank or tab. Returns false when it starts the comment that ends the line.
  bool blank() {
    if (out_ > in_.line_buffer && (out_[-1] == ' ' || out_[-1] == ',')) {
      ++p_;
      return true;
    }
    if (--field_ > 0) {
      put(' ');
      ++p_;
      return true;
    }
    if (ws_) {
      field_ = 1;
      ++p_;
      return true;
    }
    skip_rest();
    pass_line_end();
    return false;
  }

  // A byte the FoldTable marks as illegal: an error in file text; in memory text
  // a token (or the end of an inserted text).
  void marked_byte() {
    const std::uint8_t c = *p_;
    if (inserting() && c == 0) {
      end_insertion();
      return;
    }
    if (file_text_) illegal_character(c);
    if (c == TokApostrophe || c == TokDoubleQuote) {
      copy_string(c, c, false);
    } else if (c == TokBracketOpen) {
      copy_bracket(true);
    } else {
      put(c);
      ++p_;
    }
  }

  static bool opens_bracket(std::uint8_t last, bool nested) {
    return last == ' ' || last == ',' || last == '{' || (nested && last == TokBracketOpen);
  }

  // '&' before the end of the line, or (ws off, operand field) before a blank.
  bool continues_line() const {
    const std::uint8_t next = fold_[p_[1]];
    if (is_line_end(next)) return true;
    return !ws_ && field_ == 1 && next == FoldBlank;
  }

  // Skips the rest of this physical line and goes on with the next one, after its
  // leading blanks. The joined line counts as a line read.
  void join_next_line() {
    ++p_;
    skip_rest();
    if (fold_[*p_] == FoldEndOfText) return;  // nothing follows to join
    pass_line_end();
    if (subst_ || file_text_) count_line();
    if (file_text_) {
      ++core_state().pos.line;
      in_.read_ptr = p_;
      slide_window_if_needed();
      p_ = in_.read_ptr;
    }
    phys_start_ = p_;
    while (fold_[*p_] == FoldBlank) ++p_;
  }

  // A string: file-style (raw quote, doubled quotes stand for one) or a string
  // token of memory text. The closing quote is stored as the opening token.
  void copy_string(std::uint8_t close, std::uint8_t token, bool doubling) {
    put(token);
    ++p_;
    for (;;) {
      const std::uint8_t c = *p_;
      if (c == close) {
        if (doubling && p_[1] == close) {
          put(close);
          p_ += 2;
          continue;
        }
        put(token);
        ++p_;
        return;
      }
      const std::uint8_t f = fold_[c];
      if (f >= 128) {
        check_length();
        if (is_line_end(f)) no_closing_quote();
        if (inserting() && c == 0) {
          end_insertion();
          continue;
        }
        if (f == FoldBackslash && insert_unchanged()) continue;
        if (file_text_ && is_token_byte(c, false)) illegal_character(c);
      }
      put(c);
      ++p_;
    }
  }

  // Bracketed text, file-style ('<' ... '>') or the bracket tokens of memory
  // text, with nesting; the contents are copied unchanged.
  void copy_bracket(bool token_style) {
    put(TokBracketOpen);
    ++p_;
    int depth = 1;
    for (;;) {
      const std::uint8_t c = *p_;
      const std::uint8_t f = fold_[c];
      const bool closes = token_style ? c == TokBracketClose : c == '>';
      const bool opens = token_style ? c == TokBracketOpen : c == '<' && opens_bracket(out_[-1], true);
      if (closes || opens) {
        put(closes ? TokBracketClose : TokBracketOpen);
        ++p_;
        if (opens) {
          ++depth;
        } else if (--depth == 0) {
          return;
        }
        continue;
      }
      if (token_style && (c == TokApostrophe || c == TokDoubleQuote)) {
        copy_string(c, c, false);
        continue;
      }
      if (!token_style && (f == FoldApostrophe || f == FoldDoubleQuote)) {
        copy_string(c, f == FoldApostrophe ? TokApostrophe : TokDoubleQuote, true);
        continue;
      }
      if (f >= 128 && bracket_marked_byte(c, f)) continue;
      put(c);
      ++p_;
    }
  }

  // A marked byte inside bracketed text. Returns true when it was dealt with.
  bool bracket_marked_byte(std::uint8_t c, std::uint8_t f) {
    check_length();
    if (is_line_end(f)) no_closing_quote();
    if (inserting() && c == 0) {
      end_insertion();
      return true;
    }
    if (f == FoldAmpersand && continues_line()) {
      join_next_line();
      return true;
    }
    if (f == FoldBackslash && !inserting()) {
      const std::uint8_t next = p_[1];
      if (next == '<' || next == '>') {
        // \< and \> stand for the characters; captured text keeps the escape.
        if (!subst_) put('\\');
        put(next);
        p_ += 2;
        return true;
      }
      if (insert_unchanged()) return true;
    }
    if (file_text_ && is_token_byte(c, true)) illegal_character(c);
    return false;
  }

  // A backslash outside strings and brackets: the inserted text is read through
  // the tokenising rules until its terminator.
  bool insert_in_field() {
    if (!subst_ || inserting()) return false;
    BackslashInsert ins;
    if (!in_.hooks.backslash_subst(p_ + 1, &ins)) return false;
    expanded_ = true;
    resume_ = ins.resume;
    p_ = ins.text;
    file_text_ = false;
    return true;
  }

  // A backslash inside a string or bracketed text: the inserted text is copied unchanged.
  bool insert_unchanged() {
    if (!subst_ || inserting()) return false;
    BackslashInsert ins;
    if (!in_.hooks.backslash_subst(p_ + 1, &ins)) return false;
    expanded_ = true;
    for (const std::uint8_t* t = ins.text; *t; ++t) put(*t);
    p_ = ins.resume;
    return true;
  }

  void end_insertion() {
    if (!inserting()) return;
    p_ = resume_;
    resume_ = nullptr;
    file_text_ = source_file_text_;
  }

  // Moves to the line end (CR, LF or end of text) of this physical line.
  void skip_rest() {
    end_insertion();
    for (;;) {
      const std::uint8_t f = fold_[*p_];
      if (f >= 128) {
        if (is_line_end(f)) break;
        check_length();
      }
      ++p_;
    }
    check_length();
  }

  // Moves past the line end; the end-of-text byte stays to be read again.
  void pass_line_end() {
    if (*p_ == '\r') ++p_;
    if (*p_ == '\n') ++p_;
  }

  // The rest of a line that is being dropped, however long it is.
  void skip_dropped_line() {
    end_insertion();
    for (;;) {
      if (file_text_ && p_ == in_.window + WindowSize) {
        load_window_after_end();
        p_ = in_.window;
        continue;
      }
      if (is_line_end(fold_[*p_])) break;
      ++p_;
    }
    if (*p_ == '\r') {
      ++p_;
      if (file_text_ && p_ == in_.window + WindowSize) {
        load_window_after_end();
        p_ = in_.window;
      }
    }
    if (*p_ == '\n') ++p_;
  }

  [[noreturn]] void drop(const char* message, bool echo) {
    *out_ = 0;
    DiagState& d = core_state().diag;
    const bool suppressed = d.echo_suppressed;
    if (!echo) d.echo_suppressed = true;
    report_error(message);
    d.echo_suppressed = suppressed;
    skip_dropped_line();
    throw DropLine{};
  }

  [[noreturn]] void illegal_character(std::uint8_t c) {
    set_arg(0, c);
    set_arg(1, c);
    drop("Illegal character '%c' (%d) in input", false);
  }
  [[noreturn]] void no_closing_quote() { drop("No closing quote on string", true); }
  [[noreturn]] void too_long() { drop("Line too long", false); }
  [[noreturn]] void overflow() {
    if (expanded_) drop("expanded input line too long", false);
    too_long();
  }
};

// Copies the line at the read pointer; false when it gave no statement (a
// comment line, an empty line or one that was reported and dropped).
bool copy_line(bool subst, bool file_text, bool comment_line) {
  if (file_text && !comment_line && input_state().fast_lines != FastLines::Off) {
    const SimpleLine simple = copy_simple_line();
    if (simple != SimpleLine::NotSimple) return simple == SimpleLine::Line;
  }
  LineCopier copier(subst, file_text);
  if (comment_line) {
    copier.skip_comment_line();
    return false;
  }
  return copier.copy() == Outcome::Line;
}

bool read_line(bool subst) {
  InputState& in = input_state();
  if (in.at_end || !in.read_ptr) return false;
  for (;;) {
    const bool file_text = read_ptr_in_file_text();
    if (subst || file_text) count_line();
    if (file_text) {
      ++core_state().pos.line;
      slide_window_if_needed();
    }
    if (in.listing.on) in.listing.flush();
    in.line_start = in.read_ptr;
    const std::uint8_t first = *in.read_ptr;
    if (core_state().opts.fold[first] == FoldEndOfText) {
      if (!end_of_input()) return false;
      continue;
    }
    if (file_text && in.listing.on) in.listing.capture_file_line();
    if (!copy_line(subst, file_text, first == '*')) continue;
    in.line_from_file = file_text;
    if (!file_text && in.listing.on) in.listing.memory_line();
    if (!subst && in.hooks.expand_short_macro_in_raw_line() == RawExpansion::Dropped) continue;
    return true;
  }
}

}  // namespace

bool fetch_line() { return read_line(true); }

bool fetch_line_raw() { return read_line(false); }

bool fetch_memory_line() {
  InputState& in = input_state();
  count_line();
  in.line_start = in.read_ptr;
  if (LineCopier(true, false).copy() != Outcome::Line) return false;
  in.line_from_file = false;
  return true;
}

}  // namespace pkt
