// The symbol file in whole runs: its header and unit number, the symbol
// records in bucket order with the local-label list, equates only under /w,
// the debug records of /zd with the held-back line record, and when the file
// is made or deleted.
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "output_run.h"
#include "source_run.h"

namespace pkt {
namespace {

using namespace test;

std::string hex(std::uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", v);
  return text;
}

// A symbol file read back: the unit number, the debug records as text
// ("ADDRESS kind ...") and the symbol records ("name=VALUE/type").
struct SymbolFile {
  bool well_formed = false;
  std::uint32_t unit = 0;
  Lines debug;
  Lines symbols;
};

class Reader {
 public:
  explicit Reader(const Bytes& b) : b_(b) {}
  bool has(std::size_t n) const { return at_ + n <= b_.size(); }
  bool done() const { return at_ == b_.size(); }
  std::uint32_t u(int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v |= std::uint32_t{b_[at_++]} << (8 * i);
    return v;
  }
  bool name(std::string* out) {
    if (!has(1) || !has(1 + b_[at_])) return false;
    const std::size_t n = b_[at_++];
    out->assign(b_.begin() + static_cast<long>(at_), b_.begin() + static_cast<long>(at_ + n));
    at_ += n;
    return true;
  }

 private:
  const Bytes& b_;
  std::size_t at_ = 0;
};

// The debug record of this kind after its address; false when malformed.
bool read_debug(Reader& in, std::uint8_t kind, std::string* text) {
  std::string name;
  switch (kind) {
    case 0x08: *text += in.has(1) && in.u(1) == 10 ? "thumb" : "arm"; return true;
    case 0x80: *text += "next"; return true;
    case 0x82: *text += "step " + std::to_string(in.u(1)); return true;
    case 0x84: *text += "step " + std::to_string(in.u(2)); return true;
    case 0x86: *text += "line " + std::to_string(in.u(4)); return true;
    case 0x88:
      *text += "file line " + std::to_string(in.u(4));
      if (!in.name(&name)) return false;
      *text += " " + name;
      return true;
    case 0x8A: *text += "end"; return true;
    default: return false;
  }
}

SymbolFile read_symbol_file(const Bytes& bytes) {
  SymbolFile f;
  Reader in(bytes);
  if (!in.has(8) || Bytes(bytes.begin(), bytes.begin() + 4) != Bytes{'M', 'N', 'D', 1}) return f;
  in.u(4);
  f.unit = in.u(4);
  while (!in.done()) {
    if (!in.has(5)) return f;
    const std::uint32_t value = in.u(4);
    const auto kind = static_cast<std::uint8_t>(in.u(1));
    std::string text = hex(value) + " ";
    if (kind == 1 || kind == 2 || kind == 5 || kind == 6) {
      std::string name;
      if (!in.name(&name)) return f;
      f.symbols.push_back(name + "=" + hex(value) + "/" + std::to_string(kind));
    } else if (read_debug(in, kind, &text)) {
      f.debug.push_back(text);
    } else {
      return f;
    }
  }
  f.well_formed = true;
  return f;
}

struct SymbolRun {
  RunResult run;
  bool exists = false;
  SymbolFile file;
};

// Assembles to dir/out.vxe with the symbol file dir/out.sym.
SymbolRun with_symbols(const TempDir& dir, const std::string& source,
                       std::vector<std::string> switches = {}) {
  switches.insert(switches.begin(), "/oe-");
  SymbolRun r;
  r.run = assemble(dir, source, switches,
                   "," + system_name(dir.file("out")) + "," + system_name(dir.file("out.sym")));
  r.exists = dir.exists("out.sym");
  if (r.exists) r.file = read_symbol_file(file_bytes(dir.file("out.sym")));
  return r;
}

const char* const Program =
    " unit 3\n org $8000\n opt v+\n section code\nstart nop\nloop b loop\n@local nop\n"
    "count equ 5\n section data\nmain dcd 0\nvalue set 7\nother group\n end start\n";

// Labels with their final addresses, in bucket order (main 1208, loop 2160,
// start 3570), then the local labels of the list; no equates, built-ins,
// sections, groups or registers.
TEST(SymbolFile, LabelsWithTheirFinalAddresses) {
  TempDir dir;
  SymbolRun r = with_symbols(dir, Program);
  ASSERT_EQ(r.run.status, 0) << r.run.output;
  ASSERT_TRUE(r.file.well_formed);
  EXPECT_EQ(r.file.unit, 3u);
  EXPECT_EQ(r.file.symbols, (Lines{"main=800C/2", "loop=8004/2", "start=8000/2", "@local=8008/6"}));
  EXPECT_EQ(r.file.debug, (Lines{"8000 arm", "800C arm"}));  // each section repeats the instruction set
}

TEST(SymbolFile, EquatesOnlyWithW) {
  TempDir dir;
  SymbolRun r = with_symbols(dir, Program, {"/w"});
  ASSERT_TRUE(r.file.well_formed);
  Lines equates;
  for (const std::string& s : r.file.symbols)
    if (s.back() == '1') equates.push_back(s);
  std::sort(equates.begin(), equates.end());
  EXPECT_EQ(equates, (Lines{"count=5/1", "value=7/1"}));
  EXPECT_EQ(r.file.symbols.size(), 6u);
}

// Each line mark is held until one at another address comes, so the last of
// several marks at one address is the one written; a debug block end writes
// the held record first; instruction set records go out at once.
TEST(SymbolFile, DebugRecordsOfSourceLines) {
  TempDir dir;
  SymbolRun r = with_symbols(dir,
                             " org $8000\n section code\n mov r0,#1\n\n mov r1,#2\nlab\n mov r2,#3\n code16\n"
                             " mov r0,#1\n",
                             {"/zd"});
  ASSERT_EQ(r.run.status, 0) << r.run.output;
  ASSERT_TRUE(r.file.well_formed);
  EXPECT_EQ(r.file.debug,
            (Lines{"0 file line 1 " + message_name(dir.file("src.s")), "8000 next", "8000 end", "8000 arm",
                   "8000 next", "8004 step 2", "8008 step 2", "800C thumb", "800C step 2", "800E end"}));
  EXPECT_EQ(r.file.symbols, Lines{"lab=8008/2"});
}

TEST(SymbolFile, FlatProgramWithoutDebugInformationHoldsSymbolsOnly) {
  TempDir dir;
  SymbolRun r = with_symbols(dir, " org $100\nhere dcb 1\n");
  ASSERT_TRUE(r.file.well_formed);
  EXPECT_EQ(r.file.debug, Lines{});
  EXPECT_EQ(r.file.symbols, Lines{"here=100/2"});
}

// With linkable output the debug marks belong to the object file; the symbol
// file takes the symbols (at their offsets: the linker places the sections).
TEST(SymbolFile, LinkableOutputWritesSymbolsOnly) {
  TempDir dir;
  SymbolRun r = with_symbols(dir, " section code\n dcd 0\nhere nop\n", {"/l", "/zd"});
  ASSERT_TRUE(r.file.well_formed) << r.run.output;
  EXPECT_EQ(r.file.debug, Lines{});
  EXPECT_EQ(r.file.symbols, Lines{"here=4/2"});
}

TEST(SymbolFile, MadeOnlyWhenNamedAndKeptOnlyWithoutErrors) {
  TempDir dir, failing;
  EXPECT_TRUE(with_symbols(dir, "").file.well_formed);  // the header alone
  EXPECT_FALSE(with_symbols(failing, " dcd nowhere\n", {"/zd"}).exists);
  Output out = assemble_to(dir, " nop\n", {}, "plain", "plain.vxe");
  EXPECT_TRUE(out.exists);
  EXPECT_FALSE(dir.exists("plain.sym"));
}

// Debug records beyond the write buffer create the file during the second
// pass; an error after that deletes it again.
TEST(SymbolFile, DeletedAfterAnErrorOnceWritten) {
  std::string source = " org 0\n";
  for (int i = 0; i < 14000; ++i) source += " nop\n";
  source += " dcd nowhere\n";
  TempDir dir;
  SymbolRun r = with_symbols(dir, source, {"/zd"});
  EXPECT_NE(r.run.output.find("Symbol 'nowhere' not defined"), std::string::npos) << r.run.output;
  EXPECT_FALSE(r.exists);
}

}  // namespace
}  // namespace pkt
