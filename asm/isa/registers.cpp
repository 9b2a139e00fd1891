// The register name table.
#include "isa/registers.h"

namespace pkt {

namespace {

// Lists the spellings of registers 0 to 15, one row per number. Only rows 9 and 10 fill all six
// places; the others leave nullptr at the end, so a reader must skip or stop at those.
constexpr RegisterName Registers[] = {
    {0, {"a1", "A1", "R0", "r0"}},
    {1, {"a2", "A2", "R1", "r1"}},
    {2, {"a3", "A3", "R2", "r2"}},
    {3, {"a4", "A4", "R3", "r3"}},
    {4, {"v1", "V1", "R4", "r4"}},
    {5, {"v2", "V2", "R5", "r5"}},
    {6, {"v3", "V3", "R6", "r6"}},
    {7, {"v4", "V4", "R7", "r7"}},
    {8, {"v5", "V5", "R8", "r8"}},
    {9, {"v6", "V6", "sb", "SB", "R9", "r9"}},
    {10, {"v7", "V7", "sl", "SL", "R10", "r10"}},
    {11, {"fp", "FP", "R11", "r11"}},
    {12, {"ip", "IP", "R12", "r12"}},
    {13, {"R13", "r13", "sp", "SP"}},
    {14, {"R14", "r14", "lr", "LR"}},
    {15, {"R15", "r15", "PC", "pc"}},
};

}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const RegisterName> register_names() { return Registers; }

}  // namespace pkt
