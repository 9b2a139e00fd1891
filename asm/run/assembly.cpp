// The assembler's main routine: start-up, command-line equates, the source pass
// with its after-statement check, the steps after the pass, the summary and the
// finish that closes every file and deletes unfinished output.
#include "run/assembly.h"

#include <cstring>

#include "arm/literal_pool.h"
#include "core/core_state.h"
#include "core/diag.h"
#include "core/exit_status.h"
#include "directives/directives_state.h"
#include "directives/modules.h"
#include "directives/section_switch.h"
#include "emit/emission.h"
#include "host/host.h"
#include "input/input_state.h"
#include "input/line_reader.h"
#include "input/source_files.h"
#include "macros/conditionals.h"
#include "macros/seams.h"
#include "output/layout.h"
#include "output/listing.h"
#include "output/object_symbols.h"
#include "output/output_files.h"
#include "output/second_pass.h"
#include "output/symbol_file.h"
#include "run/assembly_state.h"
#include "run/command_line.h"
#include "sections/sections.h"
#include "statement/statement.h"
#include "symbols/builtins.h"
#include "symbols/labels.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

// Puts a command-line equate ("name = value") into the LineBuffer as the line
// reader would have left it: a value quoted at both ends becomes a string.
void load_equate_line(const std::string& equate) {
  std::uint8_t* out = input_state().line_buffer;
  out[0] = 0;
  if (equate.size() >= LineBufferSize) error_and_recover("Line too long");
  std::size_t n = equate.size();
  std::memcpy(out, equate.data(), n);
  out[n] = 0;
  // Each quoted run of the value becomes a string, as the line reader stores
  // it: a value quoted as a whole makes a string equate, quoted runs inside an
  // expression are character constants. An unclosed quote is left for the
  // expression to report.
  std::size_t value = equate.find(" = ");
  for (std::size_t i = value == std::string::npos ? n : value + 3; i < n; ++i) {
    char c = equate[i];
    if (c != '\'' && c != '"') continue;
    std::size_t close = equate.find(c, i + 1);
    if (close == std::string::npos) break;
    out[i] = out[close] = c == '\'' ? TokApostrophe : TokDoubleQuote;
    i = close;
  }
}

// The command-line equates, assembled as statements before the source is
// opened; an error that abandons one of them ends the run.
bool assemble_command_line_equates() {
  SourcePosition& pos = core_state().pos;
  pos.file = CommandLineFile;
  pos.line = 1;
  for (const std::string& equate : core_state().settings.equates) {
    try {
      load_equate_line(equate);
      process_statement();
    } catch (const ErrorTail&) {
      return false;
    }
  }
  return true;
}

// Ends the pass once the error limit is reached.
void after_statement_check() {
  RunState& run = run_state();
  if (run.stop || core_state().diag.error_count < ErrorLimit) return;
  host::console_puts("\nToo many errors, assembler aborting...\n");
  run.stop = true;
}

void source_pass() {
  const StatementLabel& label = symbols_state().label;
  while (!run_state().stop && !directives_state().end_reached) {
    try {
      if (!fetch_line()) break;
      begin_statement_output();
      if (core_state().settings.debug_info && input_state().line_from_file) record_line_mark();
      process_statement();
      refuse_outside_sections();
      // The local labels of the scope this statement's label closed have
      // already been retired (option v) or forgotten by process_statement.
      if (label.state != LabelState::Existing) continue;
      set_arg_symbol(0, label.symbol);
      report_error("Label '%n' multiply defined");
    } catch (const ErrorTail&) {
      refuse_outside_sections();
    }
    after_statement_check();
  }
}

// The current section's location is its size from now on; without linkable
// output the sections and groups are placed.
void place_sections() {
  sections_state().loc.pc = real_location();  // an obj still open ends with the source
  save_location();
  if (!sections_state().loc.sections_in_use || core_state().settings.linkable) return;
  layout_sections();
  check_group_overlaps();
}

bool errors_stop_pass_two() {
  if (core_state().diag.error_count == 0) return false;
  host::console_puts("Errors during pass 1 - pass 2 aborted");
  return true;
}

// The steps between the source pass and the summary: the stream is closed,
// the deferred symbols take their values, and the second pass writes the output.
void after_source_pass() {
  close_all_sources();
  if (errors_stop_pass_two()) return;
  if (report_open_conditional()) return;
  if (report_open_module()) return;
  if (core_state().opts.v)
    retire_locals(&symbols_state().table.buckets[OutsideLocalBase], OutsideLocalBuckets);
  dump_all_pools();
  // Layout errors are counted, and the second pass still runs after them.
  core_state().diag.echo_suppressed = true;
  place_sections();
  const std::int32_t layout_errors = core_state().diag.error_count;
  if (core_state().settings.debug_info) record_debug_block_end();
  record_end();
  resolve_deferred_symbols();
  if (core_state().diag.error_count != layout_errors && errors_stop_pass_two()) return;
  const Settings& settings = core_state().settings;
  if (settings.linkable && settings.undefined_as_xref) import_undefined_symbols();
  second_pass();
  if (core_state().diag.error_count == 0) write_symbol_file();
}

// Opens the main source and creates the output file; false ends the run.
bool open_files() {
  CoreState& c = core_state();
  c.pos.file = 0;
  if (!open_source(c.settings.source)) return false;
  c.diag.echo_suppressed = true;
  bool created = open_output();
  c.diag.echo_suppressed = false;
  return created;
}

void print_summary() {
  std::uint32_t elapsed = host::clock_hundredths() - run_state().start_time;
  std::string text = summary_text(core_state().diag.error_count, input_state().total_lines, elapsed);
  host::console_puts(text.c_str());
}

void run_passes() {
  start_emission();
  if (!assemble_command_line_equates()) return;
  if (!open_files()) return;
  prepare_macro_expansion();
  start_prelude();
  source_pass();
  list_flush();       // a pass ended by 'end' or the error limit leaves its last line pending
  poll_user_abort();  // an interruption during the last lines still ends the run
  after_source_pass();
  if (!core_state().settings.quiet) print_summary();
}

// Closes every file; output files are deleted after errors or an abort. The
// listing file is always kept; it is closed first, so that a failure to write
// it counts before the output files are kept or deleted.
int finish(bool aborted) {
  close_all_sources();
  close_listing();
  finish_output_files(aborted || core_state().diag.error_count != 0);
  core_state().pool.settle();
  host::console_flush();
  return core_state().diag.exit_status;
}

}  // namespace

std::string summary_text(std::int32_t errors, std::uint32_t lines, std::uint32_t hundredths) {
  std::string cents = std::to_string(hundredths % 100);
  if (cents.size() < 2) cents = "0" + cents;
  return "\nAssembly completed.\n" + std::to_string(errors) + " error(s) from " + std::to_string(lines) +
         " lines in " + std::to_string(hundredths / 100) + "." + cents + " seconds\n";
}

int assembler_main(int argc, char** argv) {
  reset_state();
  host::install_break_handler();
  run_state().start_time = host::clock_hundredths();
  if (!parse_startup(argc, argv)) {
    close_listing();
    core_state().pool.settle();
    return ExitErrors;
  }
  if (!core_state().settings.quiet) {
    host::console_puts(BannerText);
    core_state().diag.echo_suppressed = true;
  }
  bool aborted = false;
  try {
    run_passes();
  } catch (const FatalError&) {
    aborted = true;
  } catch (const ErrorTail&) {
    aborted = true;
  }
  return finish(aborted);
}

int run_assembler(const std::vector<std::string>& args) {
  std::vector<std::string> words{"pktasm"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  return assembler_main(static_cast<int>(words.size()), argv.data());
}

}  // namespace pkt
