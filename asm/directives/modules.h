// Module checks made after the source pass.
#pragma once

namespace pkt {

// Reports "'module' has no corresponding 'modend'" at the line of a module still
// open at the end of the source pass; true when it did.
bool report_open_module();

}  // namespace pkt
