// incbin: a binary file's bytes at the location counter. The file is found as
// an include file is and only its size is taken now; the record left in the
// stream has its bytes copied when the output is written.
#include <cstdint>
#include <string>

#include "core/diag.h"
#include "directives/directive_handlers.h"
#include "emit/emission.h"
#include "host/host.h"
#include "input/source_files.h"
#include "input/tokens.h"
#include "symbols/expr.h"

namespace pkt {

namespace {

// The bytes an inclusion places must fit the 32-bit location counter.
constexpr std::int64_t MaxLength = UINT32_MAX;

[[noreturn]] void err_start_or_length() { error_and_recover("Illegal start position/length in incbin"); }

// The file name: a quoted string, or the text up to a comma or the end of the line.
const std::uint8_t* read_file_name(const std::uint8_t* p, std::string* name) {
  if (is_string_token(*p)) return read_string(p, name);
  const std::uint8_t* end = p;
  while (*end && *end != ',') ++end;
  name->assign(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p));
  return end;
}

// An optional operand after a comma (start or length): -1 when it is absent.
std::int64_t optional_operand(const std::uint8_t** p) {
  if (**p != ',') return -1;
  const std::int32_t v = eval_required(*p + 1, p);
  if (v < 0) err_start_or_length();
  return v;
}

}  // namespace

void directive_incbin(const std::uint8_t* p) {
  std::string name;
  p = read_file_name(p, &name);
  const std::int64_t given_start = optional_operand(&p);
  std::int64_t length = given_start < 0 ? -1 : optional_operand(&p);
  expect_end(p);
  const std::string found = find_include(name);
  const long long size = host::regular_file_size(found);
  if (size < 0) {
    set_arg_text(0, found.c_str());
    error_and_recover("Could not open file '%s'");
  }
  const std::int64_t start = given_start < 0 ? 0 : given_start;
  const std::int64_t available = size - start;
  if (available <= 0) return report_warning("Zero length incbin");
  if (length < 0 || length > available) length = available;
  if (length == 0) return;
  if (length > MaxLength) err_start_or_length();
  record_included_binary(found, static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(length));
}

}  // namespace pkt
