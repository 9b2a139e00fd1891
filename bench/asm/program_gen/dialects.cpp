// The two dialects: pktasm's ('$' numbers, '@' local labels, ';' comments,
// dcb/dcw/dcd, org and end) and GNU as's ('0x', '.L' labels, '@' comments,
// .byte/.hword/.word with .ascii for strings).
#include <cstdio>
#include <utility>

#include "dialect.h"
#include "macro_names.h"

namespace gen {
namespace {

// Turns labels, operations and operands into source text for three assemblers' spellings, handed
// out as shared objects by ours(), gnu() and unified(). Most statements go through the virtual
// line(), which sets the layout of label, operation and operands. Unified inherits the GNU forms
// and overrides line() to rewrite the operation and operands on the way, so text built by
// inherited methods that call line() is converted too, while directives written out directly are
// not.
std::string hex_digits(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
  return text;
}

// Joins the half-open range from..to with commas and puts none before the first item, whatever
// from is.
std::string joined(const std::vector<DataItem>& items, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to; ++i) text += (i > from ? "," : "") + items[i].text;
  return text;
}

class Ours : public Dialect {
 public:
  std::string hex(std::uint32_t value) const override { return "$" + hex_digits(value); }
  // The function number is dropped, so two functions can get the same '@' name; the assembler's
  // local-label scopes keep them apart.
  std::string local_label(int, const std::string& name) const override { return "@" + name; }
  std::string line(const std::string& label, const std::string& op,
                   const std::string& operands) const override {
    std::string text = label;
    // Pads the label so that the operation starts after eight characters: 'loop' gets four spaces
    // and an empty label eight. A label of eight or more gets one space, which keeps it apart from
    // the operation.
    text += label.size() < LabelColumn ? std::string(LabelColumn - label.size(), ' ') : " ";
    return text + op + (operands.empty() ? "" : " " + operands) + "\n";
  }
  std::string comment(const std::string& text) const override { return "; " + text + "\n"; }
  std::string data(const std::string& label, DataWidth width,
                   const std::vector<DataItem>& items) const override {
    // Indexed by DataWidth, so the order must stay byte, halfword, word.
    static const char* const ops[] = {"dcb", "dcw", "dcd"};
    return line(label, ops[static_cast<int>(width)], joined(items, 0, items.size()));
  }
  std::string equate(const std::string& name, const std::string& value) const override {
    return line(name, "equ", value);
  }
  std::string start(std::uint32_t origin) const override { return line("", "org", hex(origin)); }
  std::string finish(const std::string& entry) const override { return line("", "end", entry); }
  std::string section(const std::string& name) const override { return line("", "section", name); }
  std::string thumb() const override { return line("", "code16", ""); }
  std::string arm() const override { return line("", "code32", ""); }
  std::string ltorg() const override { return line("", "ltorg", ""); }
  // Parameters by name and by position; '\@' makes the countdown's local label unique to each call.
  std::string macro_library() const override {
    // The macro's name goes in the label field. These bodies must stay equal to the written-out
    // forms in constructs.cpp, or the two variants no longer give the same bytes.
    return line(EnterMacro, "macro", "regs") + line("", "stmfd", "sp!,{\\regs,lr}") + line("", "endm", "") +
           line(LeaveMacro, "macro", "regs") + line("", "ldmfd", "sp!,{\\regs,pc}") + line("", "endm", "") +
           line(SpinMacro, "macro", "reg") + line("@spin\\@", "subs", "\\1,\\1,#1") +
           line("", "bne", "@spin\\@") + line("", "endm", "") + line(BumpMacro, "macro", "rd,rn,imm") +
           line("", "ldr", "\\1,[\\2]") + line("", "add", "\\1,\\1,#\\3") + line("", "str", "\\1,[\\2]") +
           line("", "endm", "");
  }
  std::string repeat(const std::string& label, int count, const std::string& body) const override {
    // body is a finished line with its own line end, so nothing is added between it and endr.
    return line(label, "rept", std::to_string(count)) + body + line("", "endr", "");
  }

 private:
  static constexpr std::size_t LabelColumn = 8;
};

class Gnu : public Dialect {
 public:
  std::string hex(std::uint32_t value) const override { return "0x" + hex_digits(value); }
  std::string local_label(int function, const std::string& name) const override {
    return ".L" + std::to_string(function) + "_" + name;
  }
  std::string line(const std::string& label, const std::string& op,
                   const std::string& operands) const override {
    return (label.empty() ? "" : label + ":") + "\t" + op + (operands.empty() ? "" : "\t" + operands) + "\n";
  }
  std::string comment(const std::string& text) const override { return "@ " + text + "\n"; }
  // Strings go to .ascii and the other items to the width's directive, in runs.
  std::string data(const std::string& label, DataWidth width,
                   const std::vector<DataItem>& items) const override {
    static const char* const ops[] = {".byte", ".hword", ".word"};
    // The label gets a line of its own because the items may need several directives after it.
    std::string text = label.empty() ? "" : label + ":\n";
    // Each pass takes one string or the longest run of non-strings, and j marks where the next
    // begins. The items "Hi",13,10,0 at byte width give .ascii "Hi" and then .byte 13,10,0.
    for (std::size_t i = 0; i < items.size();) {
      std::size_t j = i + 1;
      if (items[i].is_string) {
        // .ascii adds no terminating zero, so a zero wanted after the text has to be an item of
        // its own.
        text += "\t.ascii\t" + items[i].text + "\n";
      } else {
        while (j < items.size() && !items[j].is_string) ++j;
        text += std::string("\t") + ops[static_cast<int>(width)] + "\t" + joined(items, i, j) + "\n";
      }
      i = j;
    }
    return text;
  }
  std::string equate(const std::string& name, const std::string& value) const override {
    return "\t.equ\t" + name + ", " + value + "\n";
  }
  // The origin is not used: the code goes into .text, and its address is left to the link.
  std::string start(std::uint32_t) const override { return "\t.syntax divided\n\t.arm\n\t.text\n"; }
  std::string finish(const std::string& entry) const override { return "\t.global\t" + entry + "\n"; }
  std::string section(const std::string& name) const override {
    // "ax" marks the section as allocated and executable. The type is written %progbits because
    // '@' starts a comment in GNU as for ARM.
    return "\t.section\t.text." + name + ",\"ax\",%progbits\n";
  }
  std::string thumb() const override { return "\t.thumb\n"; }
  std::string arm() const override { return "\t.arm\n"; }
  std::string ltorg() const override { return "\t.ltorg\n"; }
  std::string macro_library() const override {
    // The countdown is written out rather than passed to macro(), whose body lines cannot carry a
    // label. '\@' is the assembler's count of macros run so far, which gives each call its own
    // label.
    return macro(EnterMacro, "regs", {{"stmfd", "sp!,{\\regs,lr}"}}) +
           macro(LeaveMacro, "regs", {{"ldmfd", "sp!,{\\regs,pc}"}}) + "\t.macro\t" + SpinMacro + " reg\n" +
           line(".Lspin\\@", "subs", "\\reg,\\reg,#1") + line("", "bne", ".Lspin\\@") + "\t.endm\n" +
           macro(BumpMacro, "rd, rn, imm",
                 {{"ldr", "\\rd,[\\rn]"}, {"add", "\\rd,\\rd,#\\imm"}, {"str", "\\rd,[\\rn]"}});
  }
  std::string repeat(const std::string& label, int count, const std::string& body) const override {
    return (label.empty() ? "" : label + ":\n") + "\t.rept\t" + std::to_string(count) + "\n" + body +
           "\t.endr\n";
  }

 private:
  struct BodyLine {
    const char* op;
    const char* operands;
  };
  std::string macro(const char* name, const char* parameters, std::initializer_list<BodyLine> body) const {
    std::string text = std::string("\t.macro\t") + name + " " + parameters + "\n";
    // line() is virtual, so the unified dialect gets its macro bodies rewritten as well.
    for (const BodyLine& b : body) text += line("", b.op, b.operands);
    return text + "\t.endm\n";
  }
};

// Unified syntax: the condition after the other suffixes ('ldreqb' is
// 'ldrbeq', 'addeqs' is 'addseq', 'ldmeqia' is 'ldmiaeq'), flag-setting Thumb
// mnemonics with their 's', and the status register fields by letter.
class Unified : public Gnu {
 public:
  std::string line(const std::string& label, const std::string& op,
                   const std::string& operands) const override {
    return Gnu::line(label, reordered(op), fields(operands));
  }
  std::string start(std::uint32_t origin) const override {
    std::string text = Gnu::start(origin);
    // Replaces the first line of the GNU start and keeps the rest from its line end on. This
    // relies on the .syntax line coming first there.
    return "\t.syntax unified" + text.substr(text.find('\n'));
  }
  // The 's' is added to whatever is passed, so callers give the bare mnemonic. The result goes
  // through reordered() unharmed: 'adds' is too short to hold a condition after its base.
  std::string thumb_flags(const std::string& op) const override { return op + "s"; }

 private:
  // Finds the base mnemonic, then looks for a condition in the two letters after it and moves that
  // to the end. For 'ldreqb' the base is 3 long, 'eq' is cut out and 'ldrb' + 'eq' gives 'ldrbeq'.
  // An operation with no listed base, such as 'bne', or with no condition there, such as 'ldrsb',
  // keeps its order.
  static std::string reordered(const std::string& op) {
    static const char* const long_bases[] = {"umull", "umlal", "smull", "smlal"};
    static const char* const bases[] = {"and", "eor", "sub", "rsb", "add", "adc", "sbc", "rsc",
                                        "orr", "bic", "mov", "mvn", "tst", "teq", "cmp", "cmn",
                                        "mul", "mla", "ldr", "str", "ldm", "stm", "swp"};
    std::size_t base = 0;
    for (const char* b : long_bases)
      if (op.compare(0, 5, b) == 0) base = 5;
    for (const char* b : bases)
      if (!base && op.compare(0, 3, b) == 0) base = 3;
    if (!base || op.size() < base + 2 || !is_condition(op.substr(base, 2))) return addressing_mode(op, "");
    return addressing_mode(op.substr(0, base) + op.substr(base + 2), op.substr(base, 2));
  }
  // The stack modes of ldm and stm by their addressing names, which llvm-mc
  // alone reads ('fd' stays: both read it), then the condition.
  static std::string addressing_mode(const std::string& op, const std::string& condition) {
    struct Mode {
      const char* stack;
      const char* load;
      const char* store;
    };
    // Load and store differ because a pop walks the stack the opposite way to the push: 'ed' is
    // 'ib' for ldm and 'da' for stm.
    static const Mode modes[] = {{"ed", "ib", "da"}, {"fa", "da", "ib"}, {"ea", "db", "ia"}};
    const bool load = op.compare(0, 3, "ldm") == 0;
    // The condition is already cut off here, so a block transfer is exactly five letters:
    // 'ldmeqfa' arrives as 'ldmfa' with 'eq' and leaves as 'ldmdaeq'. A mode not in the table,
    // such as 'ia', falls through unchanged.
    if (op.size() == 5 && (load || op.compare(0, 3, "stm") == 0))
      for (const Mode& m : modes)
        if (op.compare(3, 2, m.stack) == 0) return op.substr(0, 3) + (load ? m.load : m.store) + condition;
    return op + condition;
  }
  static bool is_condition(const std::string& text) {
    // The carry conditions are known here as cs and cc, not by their other names hs and lo.
    static const char* const conditions[] = {"eq", "ne", "cs", "cc", "mi", "pl", "vs",
                                             "vc", "hi", "ls", "ge", "lt", "gt", "le"};
    for (const char* c : conditions)
      if (text == c) return true;
    return false;
  }
  static std::string fields(std::string operands) {
    static const std::pair<const char*, const char*> names[] = {{"cpsr_flg", "cpsr_f"},
                                                                {"spsr_all", "spsr_fc"}};
    // Replaces the first occurrence of each name, working on its own copy of the operands:
    // 'cpsr_flg,r0' becomes 'cpsr_f,r0'.
    for (const auto& [from, to] : names)
      if (std::size_t at = operands.find(from); at != std::string::npos)
        operands.replace(at, std::string(from).size(), to);
    return operands;
  }
};

}  // namespace

// The object is made at the first call and lives until the program ends, so a Style can hold the
// reference for as long as it needs.
const Dialect& unified() {
  static const Unified dialect;
  return dialect;
}

const Dialect& ours() {
  static const Ours dialect;
  return dialect;
}

const Dialect& gnu() {
  static const Gnu dialect;
  return dialect;
}

}  // namespace gen
