// Files written through the host layer: bytes written at scattered places (as
// the sections of an image are), rewritten, past the end and in large pieces
// reach the file exactly as written, a file written behind replaces what was
// there, and a write that fails is reported.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "assemble.h"
#include "host/host.h"

namespace pkt {
namespace {

using test::TempDir;

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes n bytes of fill at the file's current position and at pos in the model.
void write_both(host::File* f, std::string& model, std::size_t& pos, std::size_t n, char fill) {
  const std::string bytes(n, fill);
  ASSERT_TRUE(host::write(f, bytes.data(), n));
  if (model.size() < pos + n) model.resize(pos + n, '\0');
  model.replace(pos, n, bytes);
  pos += n;
}

// Random runs of writes: mostly continuing one of six places (more than the
// pieces kept in memory), sometimes over bytes written before, past the end,
// or larger than a piece.
TEST(HostFiles, ScatteredWritesReachTheFileAsWritten) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    TempDir dir;
    const std::string path = dir.file("out.bin");
    host::File* f = host::open_write(path);
    ASSERT_NE(f, nullptr);
    std::mt19937 rng(seed);
    std::string model;
    std::size_t places[6] = {0, 100000, 200000, 300000, 400000, 500000};
    std::size_t pos = 0;
    for (int step = 0; step < 400; ++step) {
      const unsigned choice = rng() % 20;
      if (choice < 14) {
        pos = places[rng() % 6];
      } else if (choice < 18) {
        pos = rng() % (model.size() + 1);  // over what is there
      } else {
        pos = model.size() + rng() % 5000;  // past the end
      }
      ASSERT_TRUE(host::seek(f, static_cast<long>(pos)));
      const std::size_t n = choice == 19 ? 70000 + rng() % 1000 : 1 + rng() % 3000;
      const std::size_t start = pos;
      write_both(f, model, pos, n, static_cast<char>('a' + step % 26));
      EXPECT_EQ(host::tell(f), static_cast<long>(pos));
      for (std::size_t& p : places)
        if (p == start) p = pos;
    }
    ASSERT_TRUE(host::close(f));
    EXPECT_EQ(read_all(path), model) << "seed " << seed;
  }
}

// A run of writes that grows into bytes written later at another place: the
// later write wins, whichever of the two places was started first.
TEST(HostFiles, ARunGrowingOverAnotherPlaceKeepsTheLastBytes) {
  for (const bool other_first : {false, true}) {
    TempDir dir;
    const std::string path = dir.file("out.bin");
    host::File* f = host::open_write(path);
    ASSERT_NE(f, nullptr);
    std::string model;
    std::size_t pos = 0;
    const auto write_at = [&](std::size_t at, std::size_t n, char fill) {
      pos = at;
      ASSERT_TRUE(host::seek(f, static_cast<long>(at)));
      write_both(f, model, pos, n, fill);
    };
    if (other_first) write_at(1000, 100, 'b');
    write_at(0, 900, 'a');
    if (!other_first) write_at(1000, 100, 'b');
    write_at(900, 200, 'c');  // continues the first run, over the other place
    ASSERT_TRUE(host::close(f));
    EXPECT_EQ(read_all(path), model) << (other_first ? "other place first" : "run first");
  }
}

// A file written behind is written over in place: once it is closed it holds
// just the new contents, shorter or longer than the old, or nothing.
TEST(HostFiles, AFileWrittenBehindReplacesWhatWasThere) {
  TempDir dir;
  const std::string old_contents(200000, 'o');
  for (const std::size_t length : {std::size_t{6}, std::size_t{300000}, std::size_t{0}}) {
    const std::string path = dir.write("out.lst", old_contents);
    host::File* f = host::open_write_behind(path);
    ASSERT_NE(f, nullptr);
    const std::string bytes(length, 'n');
    if (length) ASSERT_TRUE(host::write_behind(f, bytes.data(), bytes.size()));
    ASSERT_TRUE(host::finish_write_behind(f));
    ASSERT_TRUE(host::close(f));
    EXPECT_EQ(read_all(path), bytes) << length << " bytes";
  }
}

TEST(HostFiles, AWriteThatFailsIsReportedByFlushAndClose) {
  host::File* f = host::open_write("/dev/full");
  ASSERT_NE(f, nullptr);
  const std::string bytes(100, 'x');
  host::write(f, bytes.data(), bytes.size());
  EXPECT_FALSE(host::flush(f));
  EXPECT_FALSE(host::write(f, bytes.data(), bytes.size())) << "stays failed";
  EXPECT_FALSE(host::close(f));

  host::File* g = host::open_write("/dev/full");
  ASSERT_NE(g, nullptr);
  host::write(g, bytes.data(), bytes.size());
  EXPECT_FALSE(host::close(g)) << "the last piece fails when the file is closed";
}

}  // namespace
}  // namespace pkt
