// The built-in functions on names, texts, numbers and files, and the table that
// maps each function code (a built-in symbol's value) to the routine compiling
// its call.
#include "symbols/builtins.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "core/text.h"
#include "host/host.h"
#include "input/input_state.h"
#include "input/lexical.h"
#include "symbols/builtin_params.h"
#include "symbols/expr.h"
#include "symbols/symbol_table.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

constexpr std::int32_t True = -1;

// The name parameter of def and ref: the symbol, looked up without creating it.
const Symbol* existing_name_param(const std::uint8_t** p, const char* error) {
  if (!starts_name(**p)) error_and_recover(error);
  const Symbol* sym = lookup(*p);
  *p = scan_name(*p);
  return sym;
}

const std::uint8_t* fn_def(const std::uint8_t* p) {
  p = open_paren(p);
  const Symbol* sym = existing_name_param(&p, "def's parameter must be a name");
  return result(sym && is_defined(sym) ? True : 0, close_paren(p));
}

const std::uint8_t* fn_ref(const std::uint8_t* p) {
  p = open_paren(p);
  const Symbol* sym = existing_name_param(&p, "ref's parameter must be a name");
  return result(sym ? True : 0, close_paren(p));
}

// type(name) is the symbol's flag word; any other parameter is compiled as an
// expression and gives 0.
const std::uint8_t* fn_type(const std::uint8_t* p) {
  p = open_paren(p);
  std::int32_t value = 0;
  if (starts_name(*p) && *scan_name(p) == ')') {
    value = static_cast<std::int32_t>(find_or_create(p)->flags);
    p = scan_name(p);
  } else {
    compile_nested(p, &p, &value);
    value = 0;
  }
  return result(value, close_paren(p));
}

const std::uint8_t* fn_strlen(const std::uint8_t* p) {
  p = open_paren(p);
  std::string_view text = require_string(&p, "strlen's operand must be a quoted string");
  return result(static_cast<std::int32_t>(text.size()), close_paren(p));
}

const std::uint8_t* compare_strings(const std::uint8_t* p, bool ignore_case) {
  constexpr const char* not_string = "strcmp requires constant strings as parameters";
  p = open_paren(p);
  std::string_view a = require_string(&p, not_string);
  if (*p != ',') error_and_recover("Expected comma between operands");
  ++p;
  std::string_view b = require_string(&p, not_string);
  bool same = ignore_case ? equal_ignoring_case(a, b) : a == b;
  return result(same ? True : 0, close_paren(p));
}

const std::uint8_t* fn_strcmp(const std::uint8_t* p) { return compare_strings(p, false); }
const std::uint8_t* fn_stricmp(const std::uint8_t* p) { return compare_strings(p, true); }

const std::uint8_t* instr_comma(const std::uint8_t* p) {
  if (*p != ',') error_and_recover("Expecting comma between operands in 'instr'");
  return p + 1;
}

// instr([start,]string,substring): the 1-based position of the substring from
// position start on, 0 when absent. An empty substring is found at start itself
// (while start is at most one past the end of the string).
const std::uint8_t* fn_instr(const std::uint8_t* p) {
  constexpr const char* not_string = "Expecting quoted string operand";
  p = open_paren(p);
  std::int32_t start = 1;
  std::string_view ignored;
  const std::uint8_t* after;
  if (!read_quoted(p, &ignored, &after)) {
    start = required_value(&p);
    if (start < 1 || start > 32767) error_and_recover("Illegal value for base in 'instr'");
    p = instr_comma(p);
  }
  std::string_view text = require_string(&p, not_string);
  p = instr_comma(p);
  std::string_view sub = require_string(&p, not_string);
  std::size_t from = static_cast<std::size_t>(start - 1);
  std::size_t at = from <= text.size() ? text.find(sub, from) : std::string_view::npos;
  return result(at == std::string_view::npos ? 0 : static_cast<std::int32_t>(at + 1), close_paren(p));
}

// Items in a string equate's {} list from its current element on (1 for plain text).
std::int32_t list_items(const Symbol* sym) {
  std::string_view block = symbol_text_block(sym);
  std::int32_t items = 1;
  for (std::size_t i = block.find('\0'); i != std::string_view::npos && i + 1 < block.size();
       i = block.find('\0', i + 2)) {
    if (static_cast<std::uint8_t>(block[i + 1]) != TokBraceComma) break;
    ++items;
  }
  return items;
}

void require_macro() {
  if (input_state().macro_depth == 0) error_and_recover("Narg can only be used inside a macro");
}

// narg alone: arguments of the current macro call; narg(n) and narg(name):
// items in one argument's {} list, or in a string equate's list.
const std::uint8_t* fn_narg(const std::uint8_t* p) {
  if (*p != '(') {
    require_macro();
    return result(symbols_state().macros.arg_count(), p);
  }
  ++p;
  std::int32_t items;
  if (*p >= '0' && *p <= '9') {
    std::int32_t slot = read_decimal(&p);
    if (slot >= 32) error_and_recover("Illegal parameter number");
    require_macro();
    items = symbols_state().macros.arg_items(slot);
  } else {
    const Symbol* sym = starts_name(*p) ? lookup(p) : nullptr;
    if (sym && (sym->flags & SymMacroParam) && sym->flags != SymAlias)
      items = symbols_state().macros.param_items(sym);
    else if (sym && is_string_equate(sym))
      items = list_items(sym);
    else
      error_and_recover("narg's parameter must be a number or a macro parameter name");
    p = scan_name(p);
  }
  return result(items, close_paren(p));
}

// __rs, with or without empty brackets.
const std::uint8_t* fn_rs(const std::uint8_t* p) {
  if (*p == '(') p = close_paren(p + 1);
  return result(symbols_state().rs, p);
}

std::uint32_t integer_sqrt(std::uint32_t n) {
  std::uint32_t root = 0;
  for (std::uint32_t bit = 1u << 15; bit; bit >>= 1) {
    std::uint32_t trial = root | bit;
    if (static_cast<std::uint64_t>(trial) * trial <= n) root = trial;
  }
  return root;
}

const std::uint8_t* fn_sqrt(const std::uint8_t* p) {
  p = open_paren(p);
  auto n = static_cast<std::uint32_t>(required_value(&p));
  return result(static_cast<std::int32_t>(integer_sqrt(n)), close_paren(p));
}

const std::uint8_t* fn_filesize(const std::uint8_t* p) {
  p = open_paren(p);
  std::string_view name = require_string(&p, "filesize's parameter must be a quoted string");
  p = close_paren(p);
  // The file is named as written (not searched along the include paths); -1
  // when it cannot be opened or is not a regular file.
  return result(static_cast<std::int32_t>(host::regular_file_size(std::string(name))), p);
}

// Every built-in function with the code the prelude gives its symbol, in prelude order.
constexpr BuiltinFunction Builtins[] = {
    {2, "def", fn_def, false},
    {4, "ref", fn_ref, false},
    {6, "narg", fn_narg, false},
    {8, "strcmp", fn_strcmp, false},
    {56, "stricmp", fn_stricmp, false},
    {10, "strlen", fn_strlen, false},
    {12, "instr", fn_instr, false},
    {14, "__rs", fn_rs, false},
    {18, "sqrt", fn_sqrt, false},
    {16, "type", fn_type, false},
    {20, "sect", fn_sect, false},
    {36, "group", fn_group, false},
    {22, "offset", fn_offset, false},
    {24, "filesize", fn_filesize, false},
    {44, "grouporg", fn_grouporg, false},
    {48, "sectsize", fn_sectsize, false},
    {50, "groupsize", fn_groupsize, false},
    {52, "sectend", fn_sectend, false},
    {54, "groupend", fn_groupend, false},
    {40, "alignment", fn_alignment, true},
};

const BuiltinFunction* find_builtin(std::intptr_t code) {
  auto it = std::find_if(std::begin(Builtins), std::end(Builtins),
                         [&](const BuiltinFunction& b) { return b.code == code; });
  return it == std::end(Builtins) ? nullptr : it;
}

}  // namespace

std::span<const BuiltinFunction> builtin_functions() { return Builtins; }

const std::uint8_t* compile_builtin_call(const Symbol* sym, const std::uint8_t* p) {
  const BuiltinFunction* fn = find_builtin(sym->value);
  if (!fn) {
    set_arg_symbol(0, sym);
    error_and_recover("'%n' cannot be used in an expression");
  }
  return fn->compile(p);
}

bool is_builtin_code(int code) { return find_builtin(code) != nullptr; }

}  // namespace pkt
