// Statement processing: the label field and the dispatch of the opcode field to
// an instruction, a directive or a macro.
#pragma once

namespace pkt {

// Processes the statement in the LineBuffer.
void process_statement();

}  // namespace pkt
