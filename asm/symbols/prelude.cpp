// The built-in prelude: the memory text read before the main source (short
// macros with /k, the built-in functions, the date symbols, _filename, the
// register names), and the three statement forms only it contains.
#include <iterator>
#include <string>

#include "core/core_state.h"
#include "core/text.h"
#include "host/host.h"
#include "input/char_tables.h"
#include "input/input_state.h"
#include "input/source_files.h"
#include "isa/registers.h"
#include "symbols/builtin_params.h"
#include "symbols/builtins.h"
#include "symbols/symbol_table.h"
#include "symbols/symbols_state.h"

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

// Date and time symbols, by their index in the date-value statement.
constexpr const char* DateNames[] = {"_weekday", "_year", "_month", "_day", "_hours", "_minutes", "_seconds"};

std::string function_line(const BuiltinFunction& f) {
  return std::string(f.name) + " " + static_cast<char>(TokFunctionDef) + std::to_string(f.code) + "\n";
}

std::string macro_block() {
  std::string text = " pusho\n opt c+\n";
  for (bool upper_case : {true, false}) {
    for (const ShortMacro& m : ShortMacros) {
      text += (upper_case ? ascii_upper(m.name) : std::string(m.name)) + " macros\n " + m.body + "\n";
    }
  }
  return text + " popo\n";
}

std::string definitions() {
  std::string text;
  for (const BuiltinFunction& f : builtin_functions())
    if (!f.after_registers) text += function_line(f);
  for (std::size_t i = 0; i < std::size(DateNames); ++i) {
    text += std::string(DateNames[i]) + " " + static_cast<char>(TokDateValue) + std::to_string(i) + "\n";
  }
  text += std::string("_filename ") + static_cast<char>(TokFileName) + "\n";
  text += " pusho\n opt c+\n";
  for (const RegisterName& r : register_names()) {
    for (const char* name : r.spellings) {
      if (name) text += std::string(name) + " equr " + std::to_string(r.number) + "\n";
    }
  }
  text += " popo\n";
  for (const BuiltinFunction& f : builtin_functions())
    if (f.after_registers) text += function_line(f);
  return text + static_cast<char>(EndOfText);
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
  const std::uint8_t* p = input_state().read_ptr;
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
  SymbolTableState& t = symbols_state().table;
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
  input_state().read_ptr = prelude_text(core_state().settings.long_prelude);
}

bool prelude_statement(const std::uint8_t* opcode, const StatementLabel& label) {
  if (!is_prelude_token(*opcode) || !reading_prelude()) return false;
  Symbol* sym = label.symbol;
  if (!sym) err_need_label();
  if (label.state == LabelState::Existing) err_multiply_defined(sym);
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
      set_symbol_text(sym, add_default_extension(core_state().settings.source, "s"));
      break;
  }
  return true;
}

}  // namespace pkt
