// Where the macro language plugs into the layers below it: the line reader's
// hand-over points and what expressions ask of a running call.
#pragma once

namespace pkt {

// Installs the macro language's routines into the line reader and the
// expression compiler of the current run.
void install_macro_seams();

}  // namespace pkt
