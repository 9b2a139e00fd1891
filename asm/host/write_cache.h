// The pieces of a file being written, kept in memory until they are large
// enough to go out in one call: an image whose sections are written in turn
// jumps between a few places of the file, and each place collects its own
// piece instead of costing a seek and a small write at every switch.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace pkt::host {

class WriteCache {
 public:
  explicit WriteCache(int fd) : fd_(fd) {}

  // Writes n bytes at the current position and moves past them; false once a
  // piece could not be written (now or before).
  bool write(const void* buf, std::size_t n);
  // Moves to a byte offset from the start; writing past the end extends the
  // file (the gap reads as zeros).
  void seek(std::int64_t offset) { pos_ = offset; }
  std::int64_t tell() const { return pos_; }
  // The end of the furthest byte written.
  std::int64_t written_end() const { return written_end_; }
  // Writes every piece out; false when one could not be written (now or before).
  bool flush();

 private:
  static constexpr int Pieces = 4;
  static constexpr std::size_t PieceBytes = 65536;

  struct Piece {
    std::int64_t start = 0;
    std::size_t used = 0;  // bytes held from start; 0: the piece is free
    std::uint64_t last_use = 0;
    std::unique_ptr<char[]> bytes;
  };

  int fd_;
  std::int64_t pos_ = 0;
  std::int64_t written_end_ = 0;
  bool failed_ = false;
  std::uint64_t uses_ = 0;
  Piece pieces_[Pieces];

  Piece* piece_for(std::int64_t at, std::size_t n);
  void write_out_overlapping(std::int64_t at, std::size_t n, const Piece* keep);
  void write_out(Piece& p);
  void write_at(std::int64_t at, const char* bytes, std::size_t n);
};

}  // namespace pkt::host
