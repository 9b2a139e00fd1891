// Test helper for the output files: whole runs that write an output file and
// read it back, and the vxe records to compare it with.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "source_run.h"

namespace pkt::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline Bytes le32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}

// Concatenates byte runs.
inline Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The header and the code of the unit record that follows it.
inline const Bytes VxeStart = {'V', 'X', 'E', 1, 0x08};

// A vxe load record.
inline Bytes load(std::uint32_t address, const Bytes& data) {
  return cat({{0x01}, le32(address), le32(static_cast<std::uint32_t>(data.size())), data});
}

// The load records of a vxe file as address and length, and their bytes in
// order; false when the file is not a well-formed sequence of records.
struct VxeLoads {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> records;
  Bytes data;
};
inline bool read_vxe_loads(const Bytes& file, VxeLoads* out) {
  auto u32 = [&](std::size_t at) {
    return std::uint32_t{file[at]} | file[at + 1] << 8 | file[at + 2] << 16 |
           std::uint32_t{file[at + 3]} << 24;
  };
  std::size_t at = VxeStart.size() + 1;
  while (at < file.size() && file[at] == 0x01) {
    if (at + 9 > file.size()) return false;
    const std::uint32_t address = u32(at + 1), length = u32(at + 5);
    if (at + 9 + length > file.size()) return false;
    out->records.push_back({address, length});
    out->data.insert(out->data.end(), file.begin() + at + 9, file.begin() + at + 9 + length);
    at += 9 + length;
  }
  return at + 1 == file.size() && file[at] == 0x00;
}

struct Output {
  RunResult run;
  Bytes bytes;  // the output file, when it exists
  bool exists = false;
};

// Assembles source with the object named dir/object (echo off) and reads back dir/file.
inline Output assemble_to(const TempDir& dir, const std::string& source, std::vector<std::string> switches,
                          const std::string& object, const std::string& file) {
  switches.insert(switches.begin(), "/oe-");
  Output out{assemble(dir, source, switches, "," + system_name(dir.file(object))), {}, false};
  out.exists = std::filesystem::exists(dir.file(file));
  if (out.exists) out.bytes = file_bytes(dir.file(file));
  return out;
}

// 0, 1, 2 ... (modulo 256).
inline Bytes counting(std::size_t n) {
  Bytes b;
  for (std::size_t i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(i));
  return b;
}

// A dcb line storing the bytes.
inline std::string dcb_of(const Bytes& b) {
  std::string line = " dcb ";
  for (std::size_t i = 0; i < b.size(); ++i) line += (i ? "," : "") + std::to_string(b[i]);
  return line + "\n";
}

}  // namespace pkt::test
