// The assembler's main routine: start-up, command-line equates, the source pass
// with its after-statement check, the steps after the pass, the summary and the
// finish that closes every file and deletes unfinished output.
#include "shell/driver.h"

#include <cstring>

#include "directives/modules.h"
#include "directives/statement.h"
#include "input/line_reader.h"
#include "input/source_files.h"
#include "output/output_files.h"
#include "shell/cmdline.h"
#include "shell/diag.h"
#include "shell/host.h"
#include "shell/listing.h"
#include "shell/state.h"
#include "symbols/builtins.h"
#include "symbols/labels.h"

namespace pkt {

namespace {

// Puts a command-line equate ("name = value") into the LineBuffer as the line
// reader would have left it: a value quoted at both ends becomes a string.
void load_equate_line(const std::string& equate) {
  std::uint8_t* out = state().input.line_buffer;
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
  InputState& in = state().input;
  in.cur_file = -1;
  in.line = 1;
  for (const std::string& equate : state().settings.equates) {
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
  RunState& run = state().run;
  if (run.stop || state().diag.error_count < ErrorLimit) return;
  host::console_puts("\nToo many errors, assembler aborting...\n");
  run.stop = true;
}

void source_pass() {
  AsmState& s = state();
  s.run.in_source_pass = true;
  while (!s.run.stop && !s.directives.end_reached) {
    try {
      if (!fetch_line()) break;
      process_statement();
      // The local labels of the scope this statement's label closed have
      // already been retired (option v) or forgotten by process_statement.
      if (s.stmt.label_state != LabelState::Existing) continue;
      set_arg_symbol(0, s.stmt.label);
      report_error("Label '%n' multiply defined");
    } catch (const ErrorTail&) {
    }
    after_statement_check();
  }
  s.run.in_source_pass = false;
}

bool errors_stop_pass_two() {
  if (state().diag.error_count == 0) return false;
  host::console_puts("Errors during pass 1 - pass 2 aborted");
  return true;
}

// The steps between the source pass and the summary. Those whose machinery
// arrives with later parts of the assembler are named where they belong.
void after_source_pass() {
  close_all_sources();
  if (errors_stop_pass_two()) return;
  // End-of-source checks: a conditional still open is reported here.
  if (report_open_module()) return;
  // Option v hands the last local-label scope to the symbol-file list; then the
  // pending literal pools are placed.
  // The current section is finished, sections and groups are laid out and
  // checked for overlaps, and the output start addresses are prepared.
  // The end-of-pass records are appended to the record stream.
  state().diag.echo_suppressed = true;
  resolve_deferred_symbols();
  if (errors_stop_pass_two()) return;
  // With /l and /x, undefined symbols become external references; then the
  // output header is written, the second pass replays the record stream, and
  // without errors the symbol file is written.
}

// Opens the main source and creates the output file; false ends the run.
bool open_files() {
  AsmState& s = state();
  s.input.cur_file = 0;
  if (!open_source(s.settings.source)) return false;
  s.diag.echo_suppressed = true;
  bool created = open_output();
  s.diag.echo_suppressed = false;
  return created;
}

void print_summary() {
  const AsmState& s = state();
  std::uint32_t elapsed = host::clock_hundredths() - s.run.start_time;
  std::string text = summary_text(s.diag.error_count, s.input.total_lines, elapsed);
  host::console_puts(text.c_str());
}

void run_passes() {
  // The code store, the record stream and the scratch areas are created here
  // once the parts that use them exist.
  if (!assemble_command_line_equates()) return;
  if (!open_files()) return;
  // The macro-expansion state is prepared here once it exists.
  start_prelude();
  source_pass();
  poll_user_abort();  // an interruption during the last lines still ends the run
  after_source_pass();
  if (!state().settings.quiet) print_summary();
}

// Closes every file; output files are deleted after errors or an abort. The
// listing file is always kept.
int finish(bool aborted) {
  AsmState& s = state();
  close_all_sources();
  finish_output_files(aborted || s.diag.error_count != 0);
  close_listing();
  host::console_flush();
  return s.diag.exit_status;
}

}  // namespace

std::string summary_text(std::int32_t errors, std::uint32_t lines, std::uint32_t hundredths) {
  std::string cents = std::to_string(hundredths % 100);
  if (cents.size() < 2) cents.insert(0, "0");
  return "\nAssembly completed.\n" + std::to_string(errors) + " error(s) from " + std::to_string(lines) +
         " lines in " + std::to_string(hundredths / 100) + "." + cents + " seconds\n";
}

int assembler_main(int argc, char** argv) {
  reset_state();
  host::install_break_handler();
  AsmState& s = state();
  s.run.start_time = host::clock_hundredths();
  if (!parse_startup(argc, argv)) {
    close_listing();
    return 3;
  }
  if (!s.settings.quiet) {
    host::console_puts(BannerText);
    s.diag.echo_suppressed = true;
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
