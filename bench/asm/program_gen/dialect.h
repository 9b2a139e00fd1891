// The parts of a program that the two assemblers spell differently: numbers in
// hexadecimal, labels, comments, data, equates, the start and the end. The
// instructions themselves are written alike, in the divided syntax that GNU as
// accepts ('ldreqb', 'stmfd sp!,{...}').
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

enum class DataWidth { byte, halfword, word };

// One item of a data line: a quoted string or an expression.
struct DataItem {
  bool is_string;
  std::string text;
};

class Dialect {
 public:
  virtual ~Dialect() = default;
  virtual std::string hex(std::uint32_t value) const = 0;
  // A label known only inside its function.
  virtual std::string local_label(int function, const std::string& name) const = 0;
  // One statement: label (may be empty), operation and operands.
  virtual std::string line(const std::string& label, const std::string& op,
                           const std::string& operands) const = 0;
  virtual std::string comment(const std::string& text) const = 0;
  virtual std::string data(const std::string& label, DataWidth width,
                           const std::vector<DataItem>& items) const = 0;
  virtual std::string equate(const std::string& name, const std::string& value) const = 0;
  virtual std::string start(std::uint32_t origin) const = 0;
  virtual std::string finish(const std::string& entry) const = 0;
  // Switching to a named section, to Thumb or ARM code, and placing the literal pool.
  virtual std::string section(const std::string& name) const = 0;
  virtual std::string thumb() const = 0;
  virtual std::string arm() const = 0;
  virtual std::string ltorg() const = 0;
  // A Thumb data-processing mnemonic that sets the flags ('add' is 'adds' in unified syntax).
  virtual std::string thumb_flags(const std::string& op) const { return op; }

  // The macro variant: the definitions of the macros in macro_names.h, placed
  // before their first use, and a loop repeating one line count times.
  virtual std::string macro_library() const = 0;
  virtual std::string repeat(const std::string& label, int count, const std::string& line) const = 0;
};

// pktasm's own dialect.
const Dialect& ours();
// GNU as for ARM, divided syntax.
const Dialect& gnu();
// GNU as and LLVM's llvm-mc, unified syntax (llvm-mc reads no other).
const Dialect& unified();

}  // namespace gen
