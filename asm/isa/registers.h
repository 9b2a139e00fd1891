// The ARM register names the assembler knows from the start, each with every
// spelling it is defined under (lower and upper case; mixed forms are not names).
#pragma once
#include <span>

namespace pkt {

struct RegisterName {
  int number;
  const char* spellings[6];  // unused entries are nullptr
};

// r0-r15 with the APCS names a1-a4, v1-v7, sb, sl, fp, ip, sp, lr and pc, in
// the order they are defined.
std::span<const RegisterName> register_names();

}  // namespace pkt
