// The second pass: replays the record stream once, completes every patch with
// the final values and hands the bytes, in order, to the writers of the output
// files. It reads no source.
#pragma once

namespace pkt {

// Run after the end-of-pass records are appended and the deferred symbols are
// resolved, when no error has been counted. Errors are reported at the source
// position each record carries; after one, nothing more is written.
void second_pass();

}  // namespace pkt
