// Host layer: every call into the operating system that the assembler makes.
// Names arrive in the assembler's own form (with '\' separators); they are mapped
// to the host's form only here, at the moment of the call.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace pkt::host {

// An open file. Opaque outside the host layer.
struct File;

// Opens an existing file for binary reading. '\' is read as '/', and when the
// exact name does not exist each component is matched without regard to case.
// A directory cannot be opened.
File* open_read(const std::string& name);
// The size of a regular file named like open_read; -1 for anything else
// (missing, a directory, a device or a pipe).
long long regular_file_size(const std::string& name);
// Creates (or truncates) a file for binary writing; the directory part is
// matched like open_read, the last component is created as written.
File* open_write(const std::string& name);
// Creates a file for writing like open_write, for a file written through
// write_behind: an existing file is written over in place and what it held
// beyond the new contents is cut off when it is closed (emptying a large file
// first and filling it again costs far more).
File* open_write_behind(const std::string& name);
// Reads up to n bytes; returns the count read (0 at end of file or on error).
std::size_t read(File* f, void* buf, std::size_t n);
// Writes n bytes; returns false on a write error.
bool write(File* f, const void* buf, std::size_t n);
// Moves to a byte offset from the start; a file written past its end is
// extended (the gap reads as zeros).
bool seek(File* f, long offset);
long tell(File* f);
// Starts writing n bytes while the caller goes on (on another thread); buf
// must stay unchanged until finish_write_behind returns. A write still running
// is finished first; false when that one failed.
bool write_behind(File* f, const void* buf, std::size_t n);
// Waits for the write started last by write_behind; false when it failed.
// True when none is running.
bool finish_write_behind(File* f);
// Writes out what is still buffered; false when that write failed.
bool flush(File* f);
// Closes the file (after a write behind still running); false when writing
// out its buffer or closing failed.
bool close(File* f);
// Memory the assembler takes in large chunks (its block pool) is allocated
// aligned to LargePageSize, and the system is asked to back such a chunk with
// large pages: fewer page faults and TLB misses for memory used all over.
inline constexpr std::size_t LargePageSize = std::size_t{1} << 21;
void advise_large_pages(void* chunk, std::size_t size);
// Files opened by open_read and open_write and not closed yet.
int open_file_count();
// Deletes a file by name (mapped like open_read); false when it failed.
bool remove_file(const std::string& name);

// The current directory in the assembler's form: '\'-separated, no drive letter
// on POSIX (the current drive is empty). No trailing separator except for the root.
std::string current_directory();
// The current drive letter followed by ':' on hosts that have drives; empty here.
std::string current_drive();
// The current directory of a drive ("X:"); empty when drives do not exist here.
std::string drive_directory(char drive);

// Process clock in hundredths of a second since the program started.
std::uint32_t clock_hundredths();

struct LocalTime {
  int year, month, day;  // month 1-12, day 1-31
  int hour, minute, second;
  int weekday;  // 0 = Sunday
};
LocalTime local_time();

const char* get_env(const char* name);

// Console output (standard output). Tests may redirect it into a string.
void console_write(const char* text, std::size_t n);
void console_puts(const char* text);
void console_putc(char c);
void console_flush();
// Sends console output into *sink instead of standard output (nullptr restores it).
void set_console_sink(std::string* sink);

// Keyboard poll for the status display: returns the next pending key without
// echo, or -1 when none is pending. Polls only when standard input is a terminal.
int poll_key();

// Installs the handler that sets the interruption flag on SIGINT (Ctrl-C) and
// SIGTERM, and ignores SIGXFSZ, so that a write past the file-size limit fails
// like a write to a full disk instead of ending the process.
void install_break_handler();
// Returns true (and clears the flag) when an interruption was requested.
bool take_interrupt();
// True while an interruption is requested (the flag is left as it is).
bool interrupt_requested();
// Raises the interruption flag (what the SIGINT handler does).
void request_interrupt();

}  // namespace pkt::host
