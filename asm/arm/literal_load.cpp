// ldr Rd,=expr: a load from a literal pool. This assembler places no literal
// pools, so the form is refused with its own message.
#include "arm/arm_encoders.h"
#include "core/diag.h"

namespace pkt {

void encode_literal_load(ArmInstruction&) {
  error_and_recover("Literal loads (ldr Rd,=expr) are not available");
}

}  // namespace pkt
