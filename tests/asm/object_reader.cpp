// Decoding linkable object files for the tests (see object_reader.h).
#include "object_reader.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

namespace pkt::test {

namespace {

// Turns the bytes of an object file into text lines in one forward pass. Decoder reads the header,
// then one record after another, through small field readers that all advance the same position. A
// reader that meets bad data throws Fault; run catches it, keeps the lines decoded so far and adds
// the error as the last one. The length of the latest code record is remembered to check the
// offsets in records after it.
struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const std::map<int, const char*> OperandNames = {
    {0x02, "sym#"},   {0x04, "sect#"},     {0x0A, "offset#"},  {0x0C, "sectorg#"},
    {0x0E, "group#"}, {0x14, "grouporg#"}, {0x16, "sectend#"}, {0x18, "groupend#"},
};
// Shares no key with OperandNames, and neither holds 0, the constant's type, so the order of the
// lookups in expr does not matter.
const std::map<int, const char*> OperatorNames = {
    {0x20, "="}, {0x22, "<>"}, {0x24, "<="}, {0x26, "<"}, {0x28, ">="}, {0x2A, ">"},
    {0x2C, "+"}, {0x2E, "-"},  {0x30, "*"},  {0x32, "/"}, {0x34, "&"},  {0x36, "|"},
    {0x38, "^"}, {0x3A, "<<"}, {0x3C, ">>"}, {0x3E, "%"},
};

std::string hex(std::uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", v);
  return text;
}

// Good for one run, since position and lines are not reset; it refers to the caller's bytes, which
// must outlive it.
class Decoder {
 public:
  explicit Decoder(const std::vector<std::uint8_t>& b) : b_(b) {}

  std::vector<std::string> run() {
    try {
      header();
      // Each record takes at least its code byte, so the loop ends: without an end record, the
      // next read past the data throws.
      while (record()) {
      }
      if (at_ != b_.size()) throw Fault("bytes after the end record");
    } catch (const Fault& f) {
      lines_.push_back(std::string("error: ") + f.what());
    }
    return lines_;
  }

 private:
  const std::vector<std::uint8_t>& b_;
  std::size_t at_ = 0;
  std::vector<std::string> lines_;
  std::size_t code_length_ = 0;  // data bytes of the last code record

  // Little-endian, for n up to 4: the bytes 2c 01 give 0x2c + 256 = 300. The bounds test comes
  // first, so a failed read leaves the position alone.
  std::uint32_t u(int n) {
    if (at_ + static_cast<std::size_t>(n) > b_.size()) throw Fault("truncated record");
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v |= std::uint32_t{b_[at_++]} << (8 * i);
    return v;
  }
  std::string num(int n) { return std::to_string(u(n)); }
  std::string name() {
    const std::uint32_t n = u(1);
    if (at_ + n > b_.size()) throw Fault("truncated name");
    std::string s(b_.begin() + static_cast<std::ptrdiff_t>(at_),
                  b_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
    at_ += n;
    return s;
  }
  std::string offset() {
    const std::uint32_t o = u(2);
    // An offset equal to the length passes, as it marks the end of the code: @8 after 8 bytes.
    // Before any code record only 0 passes.
    if (o > code_length_) throw Fault("offset " + std::to_string(o) + " beyond its code record");
    return "@" + std::to_string(o);
  }
  // Expressions are stored operator first, then the right operand, then the left. The bytes 2c, 00
  // 08 00 00 00, 04 04 00 read as +, 8, sect#4 and give "(sect#4 + 8)".
  std::string expr() {
    const std::uint32_t type = u(1);
    if (auto op = OperatorNames.find(static_cast<int>(type)); op != OperatorNames.end()) {
      const std::string right = expr();
      const std::string left = expr();
      return "(" + left + " " + op->second + " " + right + ")";
    }
    // Constants are shown signed, so ff ff ff ff becomes -1.
    if (type == 0) return std::to_string(static_cast<std::int32_t>(u(4)));
    if (auto o = OperandNames.find(static_cast<int>(type)); o != OperandNames.end())
      return o->second + num(2);
    throw Fault("unknown expression item " + hex(type));
  }

  void header() {
    if (b_.size() < 4 || b_[0] != 'L' || b_[1] != 'N' || b_[2] != 'K') throw Fault("no LNK header");
    at_ = 3;
    lines_.push_back("LNK " + num(1));
  }

  std::string code_record() {
    const std::uint32_t n = u(2);
    if (at_ + n > b_.size()) throw Fault("truncated code");
    // Set before the early return below, so long records also serve the offset check.
    code_length_ = n;
    std::string s = "code " + std::to_string(n);
    if (n > 16) {
      at_ += n;
      return s + " bytes";
    }
    s += ":";
    for (std::uint32_t i = 0; i < n; ++i) {
      // Exactly a blank, two hex digits and the terminating null.
      char byte[4];
      std::snprintf(byte, sizeof byte, " %02x", b_[at_++]);
      s += byte;
    }
    return s;
  }

  std::string symbol_fields() {
    std::string s = "sect=" + num(2);
    s += " value=" + hex(u(4));
    return s + " " + name();
  }

  // Decodes one record into a line; false after the end record.
  bool record() {
    const std::uint32_t rc = u(1);
    std::string s;
    switch (rc) {
      // Returns at once, so it must add its own line; the other cases share the push after the
      // switch.
      case 0x00: lines_.push_back("end"); return false;
      case 0x02: s = code_record(); break;
      case 0x06: s = "switch " + num(2); break;
      case 0x08: s = "reserve " + num(4); break;
      case 0x0A: {
        // Fields are read in separate statements because C++ does not fix the order in which the
        // operands of + are evaluated; two reads in one expression could swap fields.
        s = "patch " + hex(u(1));
        s += " " + offset();
        s += " " + expr();
        break;
      }
      case 0x0C: {
        s = "export " + num(2);
        s += " " + symbol_fields();
        break;
      }
      case 0x0E: {
        s = "import " + num(2);
        s += " " + name();
        break;
      }
      case 0x10: {
        s = "section " + num(2);
        s += " group=" + num(2);
        s += " align=" + num(1);
        s += " " + name();
        break;
      }
      case 0x12: s = "local " + symbol_fields(); break;
      case 0x14: {
        s = "group " + num(2);
        s += " flags=" + hex(u(1));
        s += " " + name();
        break;
      }
      case 0x1A: {
        s = "entry " + expr();
        s += " slot " + num(2);
        break;
      }
      case 0x1C: {
        s = "file " + num(2);
        s += " " + name();
        break;
      }
      case 0x1E: {
        const std::string file = num(2);
        s = "line-file " + file + ":" + num(4);
        break;
      }
      case 0x20: s = "line-set " + num(4); break;
      case 0x22: s = "line-next"; break;
      case 0x24: s = "line-small " + num(1); break;
      case 0x26: s = "line-step " + num(2); break;
      case 0x28: s = "local-label " + symbol_fields(); break;
      case 0x2C: {
        s = "isa " + num(1);
        s += " " + offset();
        break;
      }
      case 0x2E: s = "processor " + num(1); break;
      case 0x32: s = "debug-next " + offset(); break;
      case 0x34: s = debug_step("debug-small ", 1); break;
      case 0x36: s = debug_step("debug-step ", 2); break;
      case 0x38: s = debug_step("debug-set ", 4); break;
      case 0x3A: {
        // Stored as offset, line, file but shown as file:line @offset, hence the two saved
        // strings.
        const std::string at = offset();
        const std::string line = num(4);
        s = "debug-file " + num(2) + ":" + line + " " + at;
        break;
      }
      case 0x3C: s = "debug-end " + offset(); break;
      case 0x3E:
      case 0x40:
      case 0x42: {
        // The item size is given by the record code alone; the expression and the count follow in
        // the same layout for all three.
        const char* kind = rc == 0x3E ? "fill1 " : rc == 0x40 ? "fill2 " : "fill4 ";
        s = kind + expr();
        s += " x" + num(4);
        break;
      }
      default: throw Fault("unknown record " + hex(rc));
    }
    lines_.push_back(s);
    return true;
  }

  std::string debug_step(const char* kind, int n) {
    // The offset comes before the step in the file but after it in the text: 00 00 02 after code
    // 34 gives "debug-small 2 @0".
    const std::string at = offset();
    return kind + num(n) + " " + at;
  }
};

}  // namespace

std::vector<std::string> read_object(const std::vector<std::uint8_t>& file) { return Decoder(file).run(); }

std::vector<std::string> read_object_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // An unreadable file gives the same "error:" form as a decoding fault, so callers need one
  // check.
  if (!in) return {"error: no file " + path};
  return read_object(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace pkt::test
