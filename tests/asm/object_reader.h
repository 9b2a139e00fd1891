// Test helper: decodes a linkable object file into one line of text per
// record, expressions written out in infix form, so that tests compare
// records rather than bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pkt::test {

// The records of an object file, each as a line:
//   "LNK 2"                      header
//   "processor 6"
//   "group 3 flags=0x80 name"    "section 4 group=3 align=8 name"
//   "file 1 PATH"                source file name
//   "code 4: 00 00 a0 e3"        up to 16 bytes shown, else "code 300 bytes"
//   "switch 4"  "reserve 300"
//   "patch 0x10 @4 (sect#4 + 8)" patch type, offset16, expression
//   "fill4 0xffffffff x3"        fill items, the expression and the count
//   "entry (sect#4 + 0) slot 60"
//   "export 3 sect=4 value=0x10 name"  "import 2 name"
//   "local sect=4 value=0x10 name"     "local-label sect=... value=... name"
//   "line-file 1:4"  "line-set 9"  "line-next"  "line-small 2"  "line-step 300"
//   "isa 10 @4"  "debug-next @0"  "debug-small 2 @0"  "debug-step 300 @0"
//   "debug-set 70000 @0"  "debug-file 1:3 @0"  "debug-end @8"
//   "end"
// Expression operands: constants in decimal, "sym#N" (an imported symbol's
// value), "sect#N", "offset#N", "sectorg#N", "group#N", "grouporg#N",
// "sectend#N", "groupend#N"; every operator application in parentheses. A
// fault in the file gives a last line starting with "error:"; so does an
// offset16 beyond the data of the code record before it.
std::vector<std::string> read_object(const std::vector<std::uint8_t>& file);
std::vector<std::string> read_object_file(const std::string& path);

}  // namespace pkt::test
