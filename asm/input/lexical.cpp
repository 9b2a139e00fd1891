// Character tables and scanners: the two case-folding tables, the character
// classes with the radix bit, names, numbers in all their forms and character constants.
#include "input/lexical.h"

#include <cstring>

#include "core/core_state.h"
#include "input/input_state.h"

namespace pkt {

// Entries of 128 and above are marked for the line reader: tab and blank 160,
// line feed 138, carriage return 141, Ctrl-Z 154, '"' 162, '&' 166, '\'' 167,
// ':' 186, ';' 187, '<' 188, '\\' 220, every illegal character 128.
const std::uint8_t FoldIdentity[256] = {
    128, 128, 128, 128, 128, 128, 128, 128, 128, 160, 138, 128, 128, 141, 128, 128,  // 00
    128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 154, 128, 128, 128, 128, 128,  // 10
    160, 33,  162, 35,  36,  37,  166, 167, 40,  41,  42,  43,  44,  45,  46,  47,   // 20
    48,  49,  50,  51,  52,  53,  54,  55,  56,  57,  186, 187, 188, 61,  62,  63,   // 30
    64,  65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75,  76,  77,  78,  79,   // 40
    80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90,  91,  220, 93,  94,  95,   // 50
    96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111,  // 60
    112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 128,  // 70
    128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128,  // 80
    128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128,  // 90
    128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128,  // A0
    128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128,  // B0
    128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128,  // C0
    128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128,  // D0
    128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128,  // E0
    128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128,  // F0
};

// The same with 'A'-'Z' folded to 'a'-'z' (option c-, the default).
const std::uint8_t FoldLower[256] = {
    128, 128, 128, 128, 128, 128, 128, 128, 128, 160, 138, 128, 128, 141, 128, 128,  // 00
    128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 154, 128, 128, 128, 128, 128,  // 10
    160, 33,  162, 35,  36,  37,  166, 167, 40,  41,  42,  43,  44,  45,  46,  47,   // 20
    48,  49,  50,  51,  52,  53,  54,  55,  56,  57,  186, 187, 188, 61,  62,  63,   // 30
    64,  97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111,  // 40
    112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 91,  220, 93,  94,  95,   // 50
    96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111,  // 60
    112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 128,  // 70
    128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128,  // 80
    128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128,  // 90
    128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128,  // A0
    128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128,  // B0
    128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128,  // C0
    128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128,  // D0
    128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128,  // E0
    128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128,  // F0
};

namespace {

// Start classes: A-F, a-f 1+2+8; G-Z, g-z, '_', '.' 1+2; 0-9 2+4+8; '?' 2; '@' 1.
// The radix bit is added by set_radix.
const std::uint8_t InitialClass[128] = {
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 0, 0, 0, 0, 0,  // 00
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 0, 0, 0, 0, 0,  // 10
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 0, 0, 0, 3, 0,  // 20
    14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 0, 0, 0, 0, 0, 2,  // 30
    1,  11, 11, 11, 11, 11, 11, 3,  3,  3,  3, 3, 3, 3, 3, 3,  // 40
    3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3, 0, 0, 0, 0, 3,  // 50
    0,  11, 11, 11, 11, 11, 11, 3,  3,  3,  3, 3, 3, 3, 3, 3,  // 60
    3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3, 0, 0, 0, 0, 0,  // 70
};

// The value of a digit or letter as a digit (letters count 10 upwards), or 99.
int digit_value(std::uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

bool is_alnum(std::uint8_t c) { return digit_value(c) != 99; }

// Reads digits of the given base starting at p; every character up to end must be one.
// Returns false at the first character that is not a digit of that base.
bool read_digits(const std::uint8_t* p, const std::uint8_t* end, unsigned base, std::uint32_t* value) {
  std::uint32_t v = 0;
  for (; p < end; ++p) {
    int d = digit_value(*p);
    if (d >= static_cast<int>(base)) return false;
    v = v * base + static_cast<std::uint32_t>(d);
  }
  *value = v;
  return true;
}

// Hexadecimal digits after '$' or "0x".
std::uint32_t scan_hex(const std::uint8_t* p, const std::uint8_t** end) {
  const std::uint8_t* cls = input_state().lex.char_class;
  if (!(cls[*p] & CcHex)) error_and_recover("Non-hexadecimal character starting number");
  std::uint32_t v = 0;
  for (; cls[*p] & CcHex; ++p) v = v * 16 + static_cast<std::uint32_t>(digit_value(*p));
  *end = p;
  return v;
}

std::uint32_t scan_binary(const std::uint8_t* p, const std::uint8_t** end) {
  if (*p != '0' && *p != '1') error_and_recover("Non-binary character following %%");
  std::uint32_t v = 0;
  for (; *p == '0' || *p == '1'; ++p) v = v * 2 + (*p - '0');
  *end = p;
  return v;
}

// Under option an: a run of letters and digits ending in d, b or h. Returns false
// when the run has no such suffix (it is then read as a plain number).
bool scan_suffixed(const std::uint8_t* p, const std::uint8_t** end, std::uint32_t* value) {
  struct Suffix {
    std::uint8_t letter;
    unsigned base;
    const char* message;
  };
  static const Suffix suffixes[] = {
      {'d', 10, "Illegal digit in suffixed decimal number"},
      {'b', 2, "Illegal digit in suffixed binary number"},
      {'h', 16, "Illegal digit in suffixed hexadecimal number"},
  };
  const std::uint8_t* q = p;
  while (is_alnum(*q)) ++q;
  std::uint8_t last = static_cast<std::uint8_t>(q[-1] | 0x20);
  for (const Suffix& s : suffixes) {
    if (last != s.letter) continue;
    if (!read_digits(p, q - 1, s.base, value)) error_and_recover(s.message);
    *end = q;
    return true;
  }
  return false;
}

// A plain number in the current radix.
std::uint32_t scan_plain(const std::uint8_t* p, const std::uint8_t** end) {
  const LexState& lex = input_state().lex;
  const std::uint32_t radix = static_cast<std::uint32_t>(lex.radix);
  if (digit_value(*p) >= lex.radix) error_and_recover("Decimal number illegal in this radix");
  std::uint32_t v = 0;
  if (radix == 10) {
    for (; *p >= '0' && *p <= '9'; ++p) v = v * 10 + (*p - '0');
  } else {
    for (; lex.char_class[*p] & CcRadix; ++p) v = v * radix + static_cast<std::uint32_t>(digit_value(*p));
  }
  *end = p;
  return v;
}

}  // namespace

void init_lexical() {
  LexState& lex = input_state().lex;
  std::memcpy(lex.char_class, InitialClass, sizeof InitialClass);
  std::memset(lex.char_class + 128, 0, 128);
  set_radix(10);
  const std::uint8_t ch = core_state().opts.local_char;
  lex.saved_local_class = lex.char_class[ch];
  lex.char_class[ch] |= CcStart;
}

void set_radix(int radix) {
  LexState& lex = input_state().lex;
  lex.radix = radix;
  static const char digits[] = "0123456789ABCDEFabcdef";
  for (const char* d = digits; *d; ++d) {
    std::uint8_t& cls = lex.char_class[static_cast<std::uint8_t>(*d)];
    if (digit_value(static_cast<std::uint8_t>(*d)) < radix)
      cls |= CcRadix;
    else
      cls &= static_cast<std::uint8_t>(~CcRadix);
  }
}

void set_local_label_char(std::uint8_t ch) {
  LexState& lex = input_state().lex;
  std::uint8_t& old = core_state().opts.local_char;
  lex.char_class[old] = lex.saved_local_class;
  lex.saved_local_class = lex.char_class[ch];
  lex.char_class[ch] |= CcStart;
  old = ch;
}

const std::uint8_t* scan_name(const std::uint8_t* p) {
  const std::uint8_t* cls = input_state().lex.char_class;
  if (!(cls[*p] & CcStart)) return p;
  for (++p; cls[*p] & CcCont; ++p) {
  }
  return p;
}

std::uint32_t scan_number(const std::uint8_t* p, const std::uint8_t** end) {
  if (*p == '$') return scan_hex(p + 1, end);
  if (*p == '%') return scan_binary(p + 1, end);
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return scan_hex(p + 2, end);
  std::uint32_t value;
  if (core_state().opts.an && input_state().lex.radix <= 10 && scan_suffixed(p, end, &value)) return value;
  return scan_plain(p, end);
}

bool scan_char_constant(const std::uint8_t* p, std::uint32_t* value, const std::uint8_t** end) {
  const std::uint8_t quote = *p;
  if (quote != TokApostrophe && quote != TokDoubleQuote) return false;
  std::uint32_t v = 0;
  int count = 0;
  for (++p; *p != quote; ++p) {
    if (*p == 0 || ++count > 4) return false;
    v = (v << 8) | *p;
  }
  if (count == 0) return false;
  *value = v;
  *end = p + 1;
  return true;
}

}  // namespace pkt
