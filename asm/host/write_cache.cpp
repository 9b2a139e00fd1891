// The write cache: up to four pieces of the file, each a run of bytes written
// one after the other; a write that continues a piece joins it, any other
// starts a piece of its own in place of the one used longest ago. Pieces never
// overlap: a write over another piece's bytes sends that piece out first, so
// what reaches the file last is what was written last.
#include "host/write_cache.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace pkt::host {

bool WriteCache::write(const void* buf, std::size_t n) {
  if (n == 0) return !failed_;
  const std::int64_t at = pos_;
  pos_ += static_cast<std::int64_t>(n);
  written_end_ = std::max(written_end_, pos_);
  if (n >= PieceBytes) {
    write_out_overlapping(at, n, nullptr);
    write_at(at, static_cast<const char*>(buf), n);
    return !failed_;
  }
  Piece* p = piece_for(at, n);
  const auto offset = static_cast<std::size_t>(at - p->start);
  std::memcpy(p->bytes.get() + offset, buf, n);
  p->used = std::max(p->used, offset + n);
  p->last_use = ++uses_;
  return !failed_;
}

bool WriteCache::flush() {
  for (Piece& p : pieces_) write_out(p);
  return !failed_;
}

// The piece that n bytes at 'at' continue or rewrite, or a new one starting there.
WriteCache::Piece* WriteCache::piece_for(std::int64_t at, std::size_t n) {
  Piece* oldest = &pieces_[0];
  for (Piece& p : pieces_) {
    const bool joins = p.used && at >= p.start && at <= p.start + static_cast<std::int64_t>(p.used) &&
                       at + static_cast<std::int64_t>(n) <= p.start + static_cast<std::int64_t>(PieceBytes);
    if (joins) {
      write_out_overlapping(at, n, &p);
      return &p;
    }
    if (!p.used || (oldest->used && p.last_use < oldest->last_use)) oldest = &p;
  }
  write_out(*oldest);
  write_out_overlapping(at, n, nullptr);
  if (!oldest->bytes) oldest->bytes = std::make_unique_for_overwrite<char[]>(PieceBytes);
  oldest->start = at;
  return oldest;
}

void WriteCache::write_out_overlapping(std::int64_t at, std::size_t n, const Piece* keep) {
  const std::int64_t end = at + static_cast<std::int64_t>(n);
  for (Piece& p : pieces_) {
    if (&p == keep || !p.used) continue;
    if (p.start < end && at < p.start + static_cast<std::int64_t>(p.used)) write_out(p);
  }
}

void WriteCache::write_out(Piece& p) {
  if (!p.used) return;
  write_at(p.start, p.bytes.get(), p.used);
  p.used = 0;
}

void WriteCache::write_at(std::int64_t at, const char* bytes, std::size_t n) {
  while (n > 0 && !failed_) {
    const ssize_t done = ::pwrite(fd_, bytes, n, static_cast<off_t>(at));
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      failed_ = true;
      return;
    }
    bytes += done;
    at += done;
    n -= static_cast<std::size_t>(done);
  }
}

}  // namespace pkt::host
