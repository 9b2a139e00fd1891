// Labels and scopes: defining the label field of a statement, the local-label
// scope that every non-local label closes, module scope, the external numbering
// of exported labels, and the sweeps that resolve deferred equates after the
// source pass.
#pragma once
#include <cstdint>

namespace pkt {

struct Symbol;

enum class LabelState { None, New, Existing };

// The label field of the statement being assembled.
struct StatementLabel {
  LabelState state = LabelState::None;
  Symbol* symbol = nullptr;
  bool closed_scope = false;  // the label closed the local-label scope
};

// Defines the label whose name starts at name as the statement's label (it is
// found or created): an undefined symbol, or one only marked for export and
// import at once, becomes a label at the current location (absolute, or relative
// to the current section when sections are in use) and the result is New;
// a symbol that already has a value is left alone and the result is Existing.
// Records both in the statement's label.
LabelState define_statement_label(const std::uint8_t* name);

// The statement's label, or "Statement must have a label".
Symbol* require_label();
// Marks the label as accepted by its directive (it is not multiply defined).
void accept_label();
// Gives a label defined by this statement back its undefined state, so that the
// directive can give it another meaning (its expression must not see it as a
// label at the current location).
void undefine_new_label(Symbol* label);

// True when the name at p is a local label (starts with the local-label character).
bool is_local_name(const std::uint8_t* p);

// The local-label scope outside modules. A non-local label outside a module
// closes the scope before it is defined: the four outside-module local buckets
// move to the save area and are emptied. A directive that gives the label another
// meaning reopens it (the save area moves back); otherwise, once the statement
// is over, end_local_scope retires the saved labels for the symbol file under
// option v and forgets them otherwise. Each is a no-op when nothing is saved.
void close_local_scope();
void reopen_local_scope();
void end_local_scope();

// Module scope: enter_module saves the 16 module-local buckets and the position
// of the enclosing module's 'module' line, empties the buckets and records the
// current line as the open module's position. leave_module retires the module's
// local labels under option v and restores what enter_module saved; it returns
// false (and changes nothing) when no module is open.
void enter_module();
bool leave_module();
bool module_open();

// After the source pass: evaluates, sweep after sweep, every deferred equate
// whose expression can now be classified, until a sweep changes nothing.
// Absolute results become equates with their value, section-relative ones
// relocatable symbols in their section; the rest stay deferred, and each name
// they wait for that nothing will define (neither an import nor, under /x with
// linkable output, a future one) is reported once: "Symbol '%n' not defined".
void resolve_deferred_symbols();

}  // namespace pkt
