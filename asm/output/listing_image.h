// Filling the fields of a line image: hexadecimal numbers, the bytes a line
// generated, and the source text (raw from a file, or decoded from the
// LineBuffer).
#pragma once
#include <cstddef>
#include <cstdint>

namespace pkt {

struct EmitBlock;

// Writes value as digits (an even number) upper-case hexadecimal digits at out.
void put_hex(char* out, std::uint32_t value, int digits);
// The bytes stored in the code store since the mark (in block), at most
// ListShownBytes of them, grouped as the listing shows them from out; a '+' at
// more when there were more.
void put_generated_bytes(char* out, char* more, const EmitBlock* block, const std::uint8_t* mark);
// Copies the raw text of the line at p (up to its line end, tabs included) to
// out, at most ListTextRoom characters; returns how many.
std::size_t copy_raw_text(const std::uint8_t* p, char* out);
// The same a word at a time: the copy where sixteen-byte vectors are missing
// (the tests hold the two to each other).
std::size_t copy_raw_text_words(const std::uint8_t* p, char* out);
// Copies the tokenised line to out, tokens decoded and its first two blanks as
// tabs, at most ListTextRoom characters; returns how many.
std::size_t copy_decoded_text(const std::uint8_t* line, char* out);

}  // namespace pkt
