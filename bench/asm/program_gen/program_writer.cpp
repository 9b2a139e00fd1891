// Writing the planned program: one FunctionWriter for each function, which
// knows every label position of its function in advance, so branches can go
// forward and backward and PC-relative distances are known exactly.
#include "program_writer.h"

#include <string>
#include <vector>

#include "constructs.h"
#include "instruction_forms.h"
#include "program_plan.h"
#include "thumb_forms.h"

namespace gen {
namespace {

constexpr std::size_t FlushSize = 1 << 20;
constexpr int WordBytes = 4;
constexpr int PcAhead = 8;  // the PC reads two instructions ahead
constexpr int LoadReach = 4095;
constexpr int HalfwordReach = 255;
constexpr int MinLabelGap = 2;
constexpr int MaxLabelGap = 6;
constexpr int CallReach = 20;  // functions called lie this many before or after
constexpr int FirstSaved = 4;
constexpr int MaxExtraSaved = 7;
constexpr int MaxDataItems = 6;
constexpr int MaxStringLength = 12;
constexpr std::uint32_t HalfwordLimit = 0xFFFF;
constexpr int ConstructPercent = 4;
constexpr int MinRepeat = 2;
constexpr int MaxRepeat = 4;
constexpr int MaxBump = 255;
constexpr int LiteralPercent = 4;       // of ARM statements: ldr rX,=value
constexpr int ThumbLiteralPercent = 6;  // of Thumb statements
constexpr int ThumbBranchPercent = 12;
constexpr int PoolInterval = 250;  // statements between literal pools, at most a function more
constexpr int SectionCount = 3;
constexpr int SectionSwitchPercent = 10;
constexpr const char* ThumbSaved = "r4-r7";

// Collects the text and hands it to the file in large pieces.
class Output {
 public:
  explicit Output(std::FILE* file) : file_(file) {}
  void put(const std::string& text) {
    buffer_ += text;
    if (buffer_.size() >= FlushSize) flush();
  }
  bool flush() {
    ok_ = ok_ && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) == buffer_.size();
    buffer_.clear();
    return ok_;
  }

 private:
  std::FILE* file_;
  std::string buffer_;
  bool ok_ = true;
};

// Names as a game's sources have them: a verb, a noun and a number.
constexpr const char* Verbs[] = {"init", "draw", "update", "read", "write", "clear", "copy", "fill",
                                 "scan", "test", "load",   "save", "mix",   "play",  "move", "check"};
constexpr const char* Nouns[] = {"sprite", "tile",  "map",   "pad",    "sound",  "voice",
                                 "screen", "timer", "score", "enemy",  "player", "bullet",
                                 "font",   "menu",  "level", "palette"};
constexpr int WordChoices = 16;

std::string function_name(int f) {
  return std::string(Verbs[f % WordChoices]) + "_" + Nouns[f / WordChoices % WordChoices] +
         std::to_string(f / (WordChoices * WordChoices));
}
std::string table_name(int f) { return function_name(f) + "_data"; }
std::string equate_name(int e) { return "k" + std::to_string(e); }

class FunctionWriter {
 public:
  FunctionWriter(Random& random, const Dialect& dialect, bool macros, Output& out, const ProgramPlan& plan,
                 int index)
      : random_(random),
        dialect_(dialect),
        style_{dialect, macros, index},
        out_(out),
        forms_(random, dialect),
        thumb_forms_(random, dialect),
        plan_(plan),
        f_(plan.functions[index]),
        index_(index),
        labels_(f_.body, 0) {
    int number = 0;
    for (int i = random_.between(0, MaxLabelGap); i < f_.body; i += random_.between(MinLabelGap, MaxLabelGap))
      labels_[i] = ++number;
  }

  void write() {
    out_.put(dialect_.comment("function " + std::to_string(index_)));
    if (f_.thumb) return write_thumb();
    saved_ = "r4";
    int extra = random_.between(0, MaxExtraSaved);
    if (extra > 0) saved_ += "-r" + std::to_string(FirstSaved + extra);
    out_.put(write_prologue(style_, function_name(index_), saved_));
    for (int i = 0; i < f_.body;) i += statement(i);
    out_.put(write_epilogue(style_, saved_));
    table();
  }

 private:
  // A Thumb routine: its own pushes and pops, branches within it, literal
  // loads and Thumb instructions; a nop evens out the halfwords, so ARM code
  // goes on word aligned after it.
  void write_thumb() {
    out_.put(dialect_.thumb());
    out_.put(dialect_.line(function_name(index_), "push", std::string("{") + ThumbSaved + ",lr}"));
    for (int i = 0; i < f_.body; ++i) {
      Instruction ins = thumb_statement(i);
      out_.put(dialect_.line(label_at(i), ins.op, ins.operands));
    }
    if (f_.body % 2) out_.put(dialect_.line("", "nop", ""));
    out_.put(dialect_.line("", "pop", std::string("{") + ThumbSaved + ",pc}"));
    out_.put(dialect_.arm());
  }

  Instruction thumb_statement(int i) {
    int kind = random_.below(100);
    if (kind < ThumbLiteralPercent) return {"ldr", thumb_forms_.low() + ",=" + literal_value()};
    if (kind < ThumbLiteralPercent + ThumbBranchPercent) {
      bool forward = random_.chance(50);
      int target = label_search(i, forward);
      if (target < 0) target = label_search(i, !forward);
      std::string cond = forms_.condition();
      if (target >= 0) return {"b" + cond, label_at(target)};
    }
    return thumb_forms_.any();
  }

  // A value no single move can make, so that both assemblers place it in the pool.
  std::string literal_value() {
    for (;;) {
      std::uint32_t v = static_cast<std::uint32_t>(random_.next());
      if (!rotated_immediate(v) && !rotated_immediate(~v)) return dialect_.hex(v);
    }
  }

  // Byte offset of body statement i from the function's start.
  int offset_of(int i) const { return (1 + i) * WordBytes; }
  int table_offset() const { return offset_of(f_.body + 1); }

  std::string label_at(int i) const {
    return labels_[i] ? dialect_.local_label(index_, std::to_string(labels_[i])) : "";
  }

  // Writes the statement or construct at slot i; returns the slots it fills.
  int statement(int i) {
    if (random_.chance(ConstructPercent)) {
      int used = construct(i);
      if (used > 0) return used;
    }
    Instruction ins = choose(i);
    out_.put(dialect_.line(label_at(i), ins.op, ins.operands));
    return 1;
  }

  // True when slots i to i + count - 1 exist and only the first may carry a label.
  bool fits(int i, int count) const {
    if (i + count > f_.body) return false;
    for (int k = i + 1; k < i + count; ++k)
      if (labels_[k]) return false;
    return true;
  }

  // A spin loop, a bump or a repeated instruction at slot i; 0 when it does not fit.
  int construct(int i) {
    int kind = random_.below(3);
    std::string rd = forms_.reg();
    std::string rn = forms_.reg();
    if (kind == 0) {
      if (labels_[i] || !fits(i, SpinSlots)) return 0;
      out_.put(write_spin(style_, i, rd));
      return SpinSlots;
    }
    if (kind == 1) {
      int imm = random_.between(0, MaxBump);
      if (!fits(i, BumpSlots)) return 0;
      out_.put(write_bump(style_, label_at(i), rd, rn, imm));
      return BumpSlots;
    }
    int count = random_.between(MinRepeat, MaxRepeat);
    Instruction ins = forms_.data_processing();
    if (!fits(i, count)) return 0;
    out_.put(write_repeat(style_, label_at(i), count, ins));
    return count;
  }

  Instruction choose(int i) {
    int kind = random_.below(100);
    // Not the last slot: its pool word could follow the epilogue at once, and
    // GNU as writes that offset 0 as -0.
    if (kind < LiteralPercent && i + 1 < f_.body) {
      std::string cond = forms_.condition();
      std::string rd = forms_.reg();
      return {"ldr" + cond, rd + ",=" + literal_value()};
    }
    if (kind < 36) return forms_.data_processing();
    if (kind < 52) return forms_.single_transfer();
    if (kind < 58) return forms_.halfword_transfer();
    if (kind < 63) return forms_.multiply();
    if (kind < 68) return forms_.block_transfer();
    if (kind < 82) return branch(i);
    if (kind < 87) return call();
    if (kind < 93) return table_load(i);
    if (kind < 95) return address(i);
    if (kind < 97) return with_equate();
    return forms_.miscellaneous();
  }

  // A branch to a label of this function, before or after the statement.
  Instruction branch(int i) {
    bool forward = random_.chance(50);
    int target = label_search(i, forward);
    if (target < 0) target = label_search(i, !forward);
    std::string cond = forms_.condition();
    if (target < 0) return forms_.data_processing();
    return {"b" + cond, label_at(target)};
  }

  // The nearest labelled statement at or before i (backward), or after i (forward); -1 if none.
  int label_search(int i, bool forward) const {
    if (forward) {
      for (int j = i + 1; j < f_.body; ++j)
        if (labels_[j]) return j;
    } else {
      for (int j = i; j >= 0; --j)
        if (labels_[j]) return j;
    }
    return -1;
  }

  Instruction call() {
    int count = static_cast<int>(plan_.functions.size());
    int target = index_ + random_.between(-CallReach, CallReach);
    target = target < 0 ? 0 : target >= count ? count - 1 : target;
    std::string cond = forms_.condition();
    if (plan_.functions[target].thumb) return forms_.data_processing();
    return {"bl" + cond, function_name(target)};
  }

  // ldr of a word of the table; ldrh when the table is near enough.
  Instruction table_load(int i) {
    int word = random_.below(f_.table_words);
    std::string cond = forms_.condition();
    std::string rd = forms_.reg();
    if (f_.table_lines == 0) return forms_.single_transfer();
    int distance = table_offset() + word * WordBytes - (offset_of(i) + PcAhead);
    std::string target = table_name(index_) + (word ? "+" + std::to_string(word * WordBytes) : "");
    if (distance <= HalfwordReach && random_.chance(50)) return {"ldr" + cond + "h", rd + "," + target};
    if (distance > LoadReach) return forms_.single_transfer();
    return {"ldr" + cond, rd + "," + target};
  }

  // adr of the table (forward) or of the function's start (backward), when
  // the distance is a rotated immediate.
  Instruction address(int i) {
    bool to_table = f_.table_lines > 0 && random_.chance(70);
    std::string cond = forms_.condition();
    std::string rd = forms_.reg();
    int distance = (to_table ? table_offset() : 0) - (offset_of(i) + PcAhead);
    std::uint32_t magnitude = static_cast<std::uint32_t>(distance < 0 ? -distance : distance);
    if (!rotated_immediate(magnitude)) return forms_.data_processing();
    return {"adr" + cond, rd + "," + (to_table ? table_name(index_) : function_name(index_))};
  }

  // A move or compare of one of the equates defined at the start.
  Instruction with_equate() {
    static const char* const ops[] = {"mov", "cmp", "add"};
    std::string op = random_.pick(ops);
    op += forms_.condition();
    std::string operands = forms_.reg();
    if (op.compare(0, 3, "add") == 0) operands += "," + forms_.reg();
    int e = random_.below(plan_.equates);
    return {op, operands + ",#" + equate_name(e)};
  }

  void table() {
    if (f_.table_lines == 0) return;
    std::vector<DataItem> words;
    for (int w = 0; w < f_.table_words; ++w) words.push_back(word_item(w));
    out_.put(dialect_.data(table_name(index_), DataWidth::word, words));
    for (int line = 1; line < f_.table_lines; ++line) data_line();
  }

  DataItem word_item(int w) {
    int kind = random_.below(4);
    if (kind == 0) {
      int count = static_cast<int>(plan_.functions.size());
      return {false, function_name(static_cast<int>(random_.below(count)))};
    }
    if (kind == 1) return {false, table_name(index_) + "+" + std::to_string(w * WordBytes)};
    std::uint32_t value = static_cast<std::uint32_t>(random_.next());
    return {false, dialect_.hex(value)};
  }

  // A line of words, of an even number of halfwords, or of bytes and a
  // string filling whole words: the next function starts aligned without
  // padding in either assembler.
  void data_line() {
    std::vector<DataItem> items;
    int count = random_.between(1, MaxDataItems);
    switch (random_.below(3)) {
      case 0:
        for (int k = 0; k < count; ++k)
          items.push_back({false, dialect_.hex(static_cast<std::uint32_t>(random_.next()))});
        out_.put(dialect_.data("", DataWidth::word, items));
        return;
      case 1:
        for (int k = 0; k < 2 * count; ++k)
          items.push_back({false, std::to_string(random_.below(HalfwordLimit + 1))});
        out_.put(dialect_.data("", DataWidth::halfword, items));
        return;
      default: {
        std::string text = "\"";
        int length = random_.between(1, MaxStringLength);
        for (int k = 0; k < length; ++k) text += static_cast<char>('a' + random_.below(26));
        items.push_back({true, text + "\""});
        for (int k = length; k % WordBytes != 0; ++k)
          items.push_back({false, std::to_string(random_.below(256))});
        out_.put(dialect_.data("", DataWidth::byte, items));
      }
    }
  }

  Random& random_;
  const Dialect& dialect_;
  Style style_;
  Output& out_;
  InstructionForms forms_;
  ThumbForms thumb_forms_;
  const ProgramPlan& plan_;
  const FunctionPlan& f_;
  int index_;
  std::vector<int> labels_;  // label number at each body statement, 0 for none
  std::string saved_;
};

void write_equates(Random& random, const Dialect& dialect, Output& out, int count) {
  for (int e = 0; e < count; ++e) out.put(dialect.equate(equate_name(e), std::to_string(random.below(256))));
}

// Functions go to one of a few sections, switched now and then; each section's
// pool is placed before it is left, after every Thumb routine (whose loads
// reach 1020 bytes) and every so many statements.
class Placement {
 public:
  Placement(Random& random, const Dialect& dialect, Output& out)
      : random_(random), dialect_(dialect), out_(out) {}

  void before_function(int f) {
    if (f > 0 && !random_.chance(SectionSwitchPercent)) return;
    if (f > 0) out_.put(dialect_.ltorg());
    out_.put(dialect_.section("code" + std::to_string(random_.below(SectionCount))));
  }
  void after_function(const FunctionPlan& plan) {
    since_pool_ += plan.body + plan.table_lines;
    if (!plan.thumb && since_pool_ < PoolInterval) return;
    out_.put(dialect_.ltorg());
    since_pool_ = 0;
  }

 private:
  Random& random_;
  const Dialect& dialect_;
  Output& out_;
  int since_pool_ = 0;
};

}  // namespace

bool write_program(const ProgramOptions& options, const Dialect& dialect, std::FILE* file) {
  Random random(options.seed);
  ProgramPlan plan = plan_program(random, options.statements);
  Output out(file);
  out.put(dialect.start(options.origin));
  if (options.macros) out.put(dialect.macro_library());
  write_equates(random, dialect, out, plan.equates);
  Placement placement(random, dialect, out);
  for (int f = 0; f < static_cast<int>(plan.functions.size()); ++f) {
    placement.before_function(f);
    FunctionWriter(random, dialect, options.macros, out, plan, f).write();
    placement.after_function(plan.functions[f]);
  }
  out.put(dialect.ltorg());
  out.put(dialect.finish(function_name(0)));
  return out.flush();
}

}  // namespace gen
