// Where the macro language plugs into the layers below it: the line reader's
// hand-over points and what expressions ask of a running call.
#pragma once

namespace pkt {

// Installs the macro language's routines into the line reader and the
// expression compiler of the current run.
void install_macro_seams();
// Before the prelude is read: the prelude runs inside a call frame of its own,
// which the end of its text pops.
void prepare_macro_expansion();

}  // namespace pkt
