// The built-in prelude: the memory text read before the main source (short
// macros with /k, the built-in functions, the date symbols, _filename, the
// register names), and the three statement forms only it contains.
#include <iterator>
#include <string>

#include "input/char_tables.h"
#include "input/source_files.h"
#include "shell/cmdline.h"
#include "shell/host.h"
#include "shell/state.h"
#include "symbols/builtin_params.h"
#include "symbols/builtins.h"
#include "symbols/symbol_table.h"

namespace pkt {

namespace {

// The /k short macros, each defined in upper and in lower case.
struct ShortMacro {
  const char* name;
  const char* body;
};
constexpr ShortMacro ShortMacros[] = {
    {"ifd", "if def(\\1)"},          {"ifnd", "if ~def(\\1)"}, {"ifeq", "if (\\1)=0"},
    {"ifne", "if (\\1)<>0"},         {"ifgt", "if (\\1)>0"},   {"iflt", "if (\\1)<0"},
    {"ifge", "if (\\1)>=0"},         {"ifle", "if (\\1)<=0"},  {"ifc", "if strcmp(\\1,\\2)"},
    {"ifnc", "if ~strcmp(\\1,\\2)"},
};

struct Function {
  const char* name;
  int code;
};
// The function definitions in prelude order (alignment comes after the registers).
constexpr Function Functions[] = {
    {"def", 2},       {"ref", 4},        {"narg", 6},     {"strcmp", 8},    {"stricmp", 56},
    {"strlen", 10},   {"instr", 12},     {"__rs", 14},    {"sqrt", 18},     {"type", 16},
    {"sect", 20},     {"group", 36},     {"offset", 22},  {"filesize", 24}, {"grouporg", 44},
    {"sectsize", 48}, {"groupsize", 50}, {"sectend", 52}, {"groupend", 54},
};
constexpr Function Alignment = {"alignment", 40};

// Date and time symbols, by their index in the date-value statement.
constexpr const char* DateNames[] = {"_weekday", "_year", "_month", "_day", "_hours", "_minutes", "_seconds"};

// The register names, each spelling as it is entered under opt c+.
struct Register {
  int number;
  const char* spellings[6];
};
constexpr Register Registers[] = {
    {0, {"a1", "A1", "R0", "r0"}},
    {1, {"a2", "A2", "R1", "r1"}},
    {2, {"a3", "A3", "R2", "r2"}},
    {3, {"a4", "A4", "R3", "r3"}},
    {4, {"v1", "V1", "R4", "r4"}},
    {5, {"v2", "V2", "R5", "r5"}},
    {6, {"v3", "V3", "R6", "r6"}},
    {7, {"v4", "V4", "R7", "r7"}},
    {8, {"v5", "V5", "R8", "r8"}},
    {9, {"v6", "V6", "sb", "SB", "R9", "r9"}},
    {10, {"v7", "V7", "sl", "SL", "R10", "r10"}},
    {11, {"fp", "FP", "R11", "r11"}},
    {12, {"ip", "IP", "R12", "r12"}},
    {13, {"R13", "r13", "sp", "SP"}},
    {14, {"R14", "r14", "lr", "LR"}},
    {15, {"R15", "r15", "PC", "pc"}},
};

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return s;
}

std::string function_line(const Function& f) {
  return std::string(f.name) + " " + static_cast<char>(TokFunctionDef) + std::to_string(f.code) + "\n";
}

std::string macro_block() {
  std::string text = " pusho\n opt c+\n";
  for (bool upper_case : {true, false}) {
    for (const ShortMacro& m : ShortMacros) {
      text += (upper_case ? upper(m.name) : std::string(m.name)) + " macros\n " + m.body + "\n";
    }
  }
  return text + " popo\n";
}

std::string definitions() {
  std::string text;
  for (const Function& f : Functions) text += function_line(f);
  for (std::size_t i = 0; i < std::size(DateNames); ++i) {
    text += std::string(DateNames[i]) + " " + static_cast<char>(TokDateValue) + std::to_string(i) + "\n";
  }
  text += std::string("_filename ") + static_cast<char>(TokFileName) + "\n";
  text += " pusho\n opt c+\n";
  for (const Register& r : Registers) {
    for (const char* name : r.spellings) {
      if (name) text += std::string(name) + " equr " + std::to_string(r.number) + "\n";
    }
  }
  text += " popo\n";
  return text + function_line(Alignment) + static_cast<char>(EndOfText);
}

struct PreludeText {
  std::string text;  // the long form; the short form is its tail
  std::size_t short_start;
};

const PreludeText& prelude() {
  static const PreludeText p = [] {
    std::string macros = macro_block();
    return PreludeText{macros + definitions(), macros.size()};
  }();
  return p;
}

const std::uint8_t* bytes(const std::string& s, std::size_t at) {
  return reinterpret_cast<const std::uint8_t*>(s.data()) + at;
}

// True when the current line was read from the prelude text.
bool reading_prelude() {
  const std::string& text = prelude().text;
  const std::uint8_t* p = state().input.read_ptr;
  return p >= bytes(text, 0) && p <= bytes(text, text.size());
}

// The number after a function-definition or date-value token, which must end the line.
int statement_number(const std::uint8_t* p) {
  if (*p < '0' || *p > '9') err_end_of_line();
  int n = read_decimal(&p);
  if (*p) err_chars_at_end();
  return n;
}

// The local date and time, read once for all the date symbols.
std::int32_t date_value(int index) {
  SymbolTableState& t = state().symbols;
  if (!t.date_taken) {
    host::LocalTime now = host::local_time();
    const std::int32_t values[] = {now.weekday, now.year - 1900, now.month, now.day,
                                   now.hour,    now.minute,      now.second};
    std::copy(std::begin(values), std::end(values), t.date_values);
    t.date_taken = true;
  }
  return t.date_values[index];
}

}  // namespace

const std::uint8_t* prelude_text(bool long_form) {
  const PreludeText& p = prelude();
  return bytes(p.text, long_form ? 0 : p.short_start);
}

void start_prelude() {
  push_input_frame();
  state().input.read_ptr = prelude_text(state().settings.long_prelude);
}

bool prelude_statement(const std::uint8_t* opcode) {
  if (!is_prelude_token(*opcode) || !reading_prelude()) return false;
  const StatementState& stmt = state().stmt;
  Symbol* sym = stmt.label;
  if (!sym) err_need_label();
  if (stmt.label_state == LabelState::Existing) err_multiply_defined(sym);
  switch (*opcode) {
    case TokFunctionDef: {
      int code = statement_number(opcode + 1);
      if (!is_builtin_code(code)) err_illegal_value(code);
      sym->flags = SymBuiltin;
      sym->value = code;
      sym->aux = nullptr;
      break;
    }
    case TokDateValue: {
      int index = statement_number(opcode + 1);
      if (index >= static_cast<int>(std::size(DateNames))) err_illegal_value(index);
      sym->flags = SymDateValue;
      sym->value = date_value(index);
      sym->aux = nullptr;
      break;
    }
    default:
      if (opcode[1]) err_chars_at_end();
      set_symbol_text(sym, add_default_extension(state().settings.source, "s"));
      break;
  }
  return true;
}

}  // namespace pkt
