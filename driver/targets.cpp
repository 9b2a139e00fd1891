// The six target descriptors, each filled from its row of the target table, and the
// choice of a target from the program name.
#include "targets.h"

#include <initializer_list>

#include "console.h"
#include "script_templates.h"
#include "text.h"

namespace hcdrv {
namespace {

using Macros = std::initializer_list<const char*>;

// The rows are filled by position, so a new field needs a value at the same place in each row and
// a line in `fill`.
struct TargetRow {
  // `-thumb` tests this tag to recognise a PDA target, so both PDA rows must keep it.
  const char* target_tag;
  // `select_target` does not read this field; it searches for the keys in `selection_table`, which
  // have to be kept in step by hand.
  const char* program_key;
  const char* version_text;
  const char* display_name;
  // The list does not own its strings' array. That array lives as long as the row because the rows
  // are namespace-scope objects initialised with braces; a list assigned later from a temporary
  // would dangle.
  Macros base_macros;
  Macros nonansi_macros;
  Macros ansi_macros;
  Macros always_macros;
  const char* cpp_name;
  const char* cc1_name;
  const char* cc1plus_name;
  const char* as_name;
  const char* linker_name;
  const char* linker_flags;
  // Becomes the entry point unless `-entrypoint` gives another.
  const char* default_entry;
  const char* script_template;
};

const TargetRow playstation_row{
    "ZCPS1",
    "zcps1",
    "PS1 version 3.02",
    "PlayStation (Corvel)",
    {"-Dmips", "-D__mips__", "-D__mips", "-Dpsx", "-D__psx__", "-D__psx", "-D_ORBA"},
    {"-D__EXTENSIONS__"},
    {},
    {"-D_MIPSEL", "-D__CHAR_UNSIGNED__"},
    "cppps1",
    "cc1ps1",
    "cc1plps1",
    "asps1",
    "orblink",
    "",
    "__TAVI_ENTRY_POINT",
    templates::a};

// The strict ANSI macro is in `ansi_macros` here, while the other rows fill `nonansi_macros` and
// leave this list empty.
const TargetRow saturn_row{"ZCSAT",
                           "zcsat",
                           "SAT version 3.02",
                           "Saturn SH",
                           {"-D__sh__", "-Acpu(sh)", "-Amachine(sh)", "-D_ORBA"},
                           {},
                           {"-D__STRICT_ANSI__"},
                           {},
                           "cppsat",
                           "cc1sat",
                           "cc1plsat",
                           "assat",
                           "orblink",
                           "",
                           "__TAVI_ENTRY_POINT",
                           templates::b};

// The one row with `_MIPSEB`, the big-endian macro, and with an empty default entry.
const TargetRow nintendo64_row{
    "ZCNIN",
    "zcnin",
    "NIN version 3.04",
    "Nintendo 64",
    {"-Dmips", "-D__mips__", "-D__mips", "-Dn64", "-D__n64__", "-D__n64", "-D_ORBA"},
    {"-D__EXTENSIONS__"},
    {},
    {"-D_MIPSEB", "-D__CHAR_UNSIGNED__"},
    "cppnin",
    "cc1nin",
    "cc1plnin",
    "asmnin",
    "orblink",
    "",
    "",
    templates::c};

// Uses the same script template as PlayStation, so a change to that template affects both.
const TargetRow kestrel_row{
    "ZCPHX",
    "zcphx",
    "PHX version 3.02",
    "Kestrel",
    {"-Dmips", "-D__mips__", "-D__mips", "-Dkestrel", "-D__kestrel__", "-D__kestrel", "-D_ORBA"},
    {"-D__EXTENSIONS__"},
    {},
    {"-D_MIPSEL", "-D__CHAR_UNSIGNED__"},
    "cppphx",
    "cc1phx",
    "cc1plphx",
    "asphx",
    "orblink",
    "",
    "__TAVI_ENTRY_POINT",
    templates::a};

// The PDA rows have their own linker with a fixed flag, and an empty script template.
const TargetRow pda_arm_row{"ZCPKT",
                            "zcpkt",
                            "PKT(ARM) version 3.01",
                            "PlayStation PDA - ARM(Corvel)",
                            {"-Darm", "-D__arm__", "-D__arm", "-Dpda", "-D__pda__", "-D__pda", "-D_ORBA"},
                            {"-D__EXTENSIONS__"},
                            {},
                            {"-D_MIPSEL", "-D__CHAR_UNSIGNED__"},
                            "cppa7",
                            "cc1a7",
                            "cc1pla7",
                            "aspkt",
                            "tavilink",
                            "/pda",
                            "__TAVI_ENTRY_POINT",
                            ""};

// Differs from the ARM row only in the version and display texts, the base macros, and the
// preprocessor and compiler names. This lets `-thumb` swap the target in the middle of a parse.
const TargetRow pda_thumb_row{
    "ZCPKT",
    "zcpkt",
    "PKT(THUMB) version 3.01",
    "PlayStation PDA - THUMB(Corvel)",
    {"-Dthumb", "-D__thumb__", "-D__thumb", "-Dpda", "-D__pda__", "-D__pda", "-D_ORBA"},
    {"-D__EXTENSIONS__"},
    {},
    {"-D_MIPSEL", "-D__CHAR_UNSIGNED__"},
    "cppthb",
    "cc1thb",
    "cc1plthb",
    "aspkt",
    "tavilink",
    "/pda",
    "__TAVI_ENTRY_POINT",
    ""};

// Help lines printed between the `-m...` and `-ansi` lines of the usage text.
const char* const lines_g[] = {
    " -G SIZE     set variable size for gp register optimisation : 0=none\n",
    " -mgpopt     improve gp register optimisation\n",
};
const char* const lines_arm[] = {
    " -mgpopt     improve gp register optimisation\n",
    " -thumb      generate THUMB code\n",
    " -arm        generate ARM7TDMI code(default)\n",
    " -i          allow arm/thumb code interleaving(-mthumb-interwork)\n",
};
const char* const lines_thumb[] = {
    " -mgpopt     improve gp register optimisation\n",
    " -thumb      generate THUMB code\n",
    " -arm        generate ARM7TDMI code (default)\n",
    " -i          allow arm/thumb code interleaving(-mthumb-interwork)\n",
};

// Taking the array by reference keeps its length `N`, so tables of different sizes share this
// loop.
template <size_t N>
void print_lines(const char* const (&lines)[N]) {
  // The line is passed as data, not as the format, so a `%` in a help text would be printed as it
  // stands.
  for (const char* line : lines) say("%s", line);
}

// Not the `to_list` that appends to an argument list. The braces pick the range constructor, as a
// pointer to `const char*` cannot become a `std::string`; each macro is copied into a string the
// descriptor owns.
std::vector<std::string> to_list(Macros macros) { return {macros.begin(), macros.end()}; }

// A row has no `entry_format`, so each target keeps the default from the class. Text that does not
// apply must be `""`, since a `std::string` cannot be assigned from a null pointer.
void fill(TargetDescriptor& t, const TargetRow& row) {
  t.target_tag = row.target_tag;
  t.program_key = row.program_key;
  t.version_text = row.version_text;
  t.display_name = row.display_name;
  t.base_macros = to_list(row.base_macros);
  t.nonansi_macros = to_list(row.nonansi_macros);
  t.ansi_macros = to_list(row.ansi_macros);
  t.always_macros = to_list(row.always_macros);
  t.cpp_name = row.cpp_name;
  t.cc1_name = row.cc1_name;
  t.cc1plus_name = row.cc1plus_name;
  t.as_name = row.as_name;
  t.linker_name = row.linker_name;
  t.linker_flags = row.linker_flags;
  t.default_entry = row.default_entry;
  t.script_template = row.script_template;
}

}  // namespace

// The targets that take `-G SIZE` the standard way.
class GSizeTarget : public TargetDescriptor {
 public:
  // Targets derived directly from `TargetDescriptor`, as Saturn is, keep the base version that
  // rejects `-G`.
  int handle_g_option(DriverOptions& o, const char*& c) const override { return standard_g_option(o, c); }
};

class PlayStationTarget : public GSizeTarget {
 public:
  PlayStationTarget() { fill(*this, playstation_row); }
  void print_option_help() const override { print_lines(lines_g); }
};

class SaturnTarget : public TargetDescriptor {
 public:
  SaturnTarget() { fill(*this, saturn_row); }
  // Has to be defined although it prints nothing, because the base method is pure virtual.
  void print_option_help() const override {}
};

class Nintendo64Target : public GSizeTarget {
 public:
  Nintendo64Target() { fill(*this, nintendo64_row); }
  void print_option_help() const override { print_lines(lines_g); }
  // Must run after `start_tool_arguments`, which assigns whole lists and would discard these
  // items, and before parsing. With `-G 8` on the command line the compiler arguments are then
  // `-quiet`, `-G0`, `-G8`, in that order.
  void add_default_options(DriverOptions& o) const override {
    o.cc1_args.push_back({"-G0", plain_tag});
    o.as_args.push_back({"-G0", plain_tag});
  }
};

class KestrelTarget : public GSizeTarget {
 public:
  KestrelTarget() { fill(*this, kestrel_row); }
  void print_option_help() const override { print_lines(lines_g); }
};

class PdaArmTarget : public GSizeTarget {
 public:
  PdaArmTarget() { fill(*this, pda_arm_row); }
  void print_option_help() const override { print_lines(lines_arm); }
};

// Not in `selection_table`, so no program name selects it; it is created through
// `make_pda_thumb_target`.
class PdaThumbTarget : public GSizeTarget {
 public:
  PdaThumbTarget() { fill(*this, pda_thumb_row); }
  void print_option_help() const override { print_lines(lines_thumb); }
};

namespace {

using Factory = std::unique_ptr<TargetDescriptor> (*)();

// Gives all factories the same type so they fit in one table: `make_unique<T>` returns a pointer
// to the derived class, which is converted to the base on return. The base's virtual destructor
// makes deletion through that pointer correct.
template <class T>
std::unique_ptr<TargetDescriptor> make() {
  return std::make_unique<T>();
}

// Keys searched for anywhere in the lower-cased program name; the first that occurs decides.
const struct {
  // Must be lower case, as the name is lower-cased before the search.
  const char* key;
  Factory make;
} selection_table[] = {
    {"zcps1", make<PlayStationTarget>}, {"zcsat", make<SaturnTarget>}, {"zcnin", make<Nintendo64Target>},
    {"zcphx", make<KestrelTarget>},     {"zcpkt", make<PdaArmTarget>},
};

}  // namespace

// The search covers the directory part of the name too, and table order decides, not position:
// `/zcsat/zcnin` selects Saturn because the `zcsat` row is tried before `zcnin`.
std::unique_ptr<TargetDescriptor> select_target(std::string& program_name) {
  to_lower_ascii(program_name);
  for (const auto& row : selection_table)
    if (program_name.find(row.key) != std::string::npos) return row.make();
  // A name without a key, even an empty one, gets PlayStation, so the result is never null;
  // `run_steps` uses it without a check.
  return make<PlayStationTarget>();
}

std::unique_ptr<TargetDescriptor> make_pda_thumb_target() { return make<PdaThumbTarget>(); }

}  // namespace hcdrv
