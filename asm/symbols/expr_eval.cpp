// Stored sequences: the prefix form that deferred equates and patches keep,
// and its second-pass evaluation and relocation class, when every symbol and
// section address is known.
#include <cstddef>
#include <cstring>

#include "core/core_state.h"
#include "core/diag.h"
#include "sections/sections.h"
#include "symbols/expr.h"
#include "symbols/expr_ops.h"
#include "symbols/symbol_table.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

using Text = const std::uint8_t*;

// Nested evaluations of symbols (a deferred equate that refers to another one)
// beyond this depth are refused rather than risking the stack.
constexpr int EvalDepthLimit = 1000;

[[noreturn]] void internal_error(int code) {
  set_arg(0, code);
  fatal_error("internal error (exp %d)");
}

bool linkable() { return core_state().settings.linkable; }

// An alias met in a stored sequence is followed once, as lookup does.
Symbol* resolve_alias(Symbol* sym) {
  return sym->flags == SymAlias ? reinterpret_cast<Symbol*>(sym->value) : sym;
}

bool is_deferred(const Symbol* sym) {
  return sym->flags != SymAlias && (sym->flags & SymDeferred) == SymDeferred;
}

// A deferred equate is evaluated with its flags cleared, so that a reference to
// itself reads as undefined instead of recursing.
class DeferredScope {
 public:
  explicit DeferredScope(Symbol* sym) : sym_(sym), flags_(sym->flags) {
    entered_ = ++symbols_state().expr.eval_depth <= EvalDepthLimit;
    sym_->flags = 0;
  }
  ~DeferredScope() {
    sym_->flags = flags_;
    --symbols_state().expr.eval_depth;
  }
  DeferredScope(const DeferredScope&) = delete;
  DeferredScope& operator=(const DeferredScope&) = delete;
  bool entered() const { return entered_; }

 private:
  Symbol* sym_;
  std::uint32_t flags_;
  bool entered_;
};

// The item at p, checked: its size (never 0) within the sequence.
std::size_t checked_item(Text p, Text end) {
  if (p >= end) internal_error(-1);
  const std::size_t n = item_size(p);
  if (n == 0 || n > static_cast<std::size_t>(end - p)) internal_error(*p);
  return n;
}

std::int32_t address(std::int64_t a) { return static_cast<std::int32_t>(a); }

Section* label_section(const Symbol* sym) {
  return (sym->flags & SymRelocatable) ? static_cast<Section*>(sym->aux) : nullptr;
}

void report_undefined(const Symbol* sym) {
  set_arg_symbol(0, sym);
  report_error("Symbol '%n' not defined");
}

std::int32_t symbol_value(Symbol* sym) {
  sym = resolve_alias(sym);
  if (is_deferred(sym)) {
    const StoredExpr* stored = deferred_expr(sym);
    DeferredScope scope(sym);
    if (!scope.entered()) {
      report_error("Expression too complex");
      return 0;
    }
    return eval_stored(stored);
  }
  if (sym->flags == SymAlias || !has_value(sym)) {
    report_undefined(sym);
    return 0;
  }
  if (sym->flags & SymRedefinable) report_warning("Forward reference to redefinable symbol");
  auto value = static_cast<std::int32_t>(sym->value);
  if (Section* sec = label_section(sym); sec && !linkable()) value += static_cast<std::int32_t>(sec->obj);
  return value;
}

// The section or group address a function operand names (types 8 to 24).
std::int32_t function_operand(std::uint8_t type, void* target) {
  auto* sec = static_cast<Section*>(target);
  auto* grp = static_cast<Group*>(target);
  auto* sym = static_cast<Symbol*>(target);
  switch (type) {
    case ItemSectObj: return linkable() ? 0 : static_cast<std::int32_t>(sec->obj);
    case ItemGroupObj: return address(grp->obj);
    case ItemGroupOrg: return address(grp->org);
    case ItemSectEnd: return static_cast<std::int32_t>(sec->obj_end);
    case ItemGroupEnd: return static_cast<std::int32_t>(grp->end);
    default: break;
  }
  // The label forms: the label must be placed by now.
  sym = resolve_alias(sym);
  if (sym->flags == SymAlias || !has_value(sym)) {
    report_undefined(sym);
    return 0;
  }
  Section* label_sec = label_section(sym);
  if (linkable() || !label_sec) return 0;
  if (type == ItemLabelSectOrg) return static_cast<std::int32_t>(label_sec->org);
  return label_sec->group ? address(label_sec->group->obj) : 0;
}

std::int32_t eval_node(Text& p, Text end) {
  const std::size_t n = checked_item(p, end);
  const std::uint8_t type = *p;
  if (is_operator_code(type)) {
    ++p;
    const std::int32_t right = eval_node(p, end);
    const std::int32_t left = eval_node(p, end);
    std::int32_t result = 0;
    apply_operator(type, left, right, &result);
    return result;
  }
  Text item = p;
  p += n;
  switch (type) {
    case ItemConstant: return item_constant(item);
    case ItemSymbol: return symbol_value(static_cast<Symbol*>(item_pointer(item)));
    case ItemSectionBase:
      return linkable() ? 0 : static_cast<std::int32_t>(static_cast<Section*>(item_pointer(item))->obj);
    case ItemLabelSectOrg:
    case ItemSectObj:
    case ItemGroupObj:
    case ItemLabelGroupObj:
    case ItemGroupOrg:
    case ItemSectEnd:
    case ItemGroupEnd: return function_operand(type, item_pointer(item));
    default: internal_error(type);
  }
}

constexpr ExprClass Absolute{ExprClass::Absolute, nullptr};
constexpr ExprClass Unknown{ExprClass::Unknown, nullptr};

ExprClass symbol_class(Symbol* sym) {
  sym = resolve_alias(sym);
  if (is_deferred(sym)) {
    const StoredExpr* stored = deferred_expr(sym);
    DeferredScope scope(sym);
    return scope.entered() ? stored_class(stored) : Unknown;
  }
  if (sym->flags == SymAlias || !has_value(sym)) return Unknown;
  if (Section* sec = label_section(sym)) return {ExprClass::Relative, sec};
  return Absolute;
}

ExprClass combine(std::uint8_t op, ExprClass l, ExprClass r) {
  using K = ExprClass::Kind;
  if (op == OpAdd) {
    if (l.kind == K::Absolute) return r;
    if (r.kind == K::Absolute) return l;
    return Unknown;
  }
  if (op == OpSub) {
    if (r.kind == K::Absolute) return l;
    if (l.kind == K::Relative && r.kind == K::Relative && l.section == r.section) return Absolute;
    return Unknown;
  }
  return l.kind == K::Absolute && r.kind == K::Absolute ? Absolute : Unknown;
}

ExprClass class_node(Text& p, Text end) {
  const std::size_t n = checked_item(p, end);
  const std::uint8_t type = *p;
  if (is_operator_code(type)) {
    ++p;
    const ExprClass right = class_node(p, end);
    const ExprClass left = class_node(p, end);
    return combine(type, left, right);
  }
  Text item = p;
  p += n;
  switch (type) {
    case ItemConstant: return Absolute;
    case ItemSymbol: return symbol_class(static_cast<Symbol*>(item_pointer(item)));
    case ItemSectionBase: return {ExprClass::Relative, static_cast<Section*>(item_pointer(item))};
    case ItemLabelSectOrg:
    case ItemLabelGroupObj: {
      // Addresses once the label is placed; unknown while it is undefined.
      Symbol* sym = resolve_alias(static_cast<Symbol*>(item_pointer(item)));
      return sym->flags != SymAlias && has_value(sym) ? Absolute : Unknown;
    }
    case ItemSectObj:
    case ItemGroupObj:
    case ItemGroupOrg:
    case ItemSectEnd:
    case ItemGroupEnd: return Absolute;
    default: internal_error(type);
  }
}

}  // namespace

std::size_t StoredExpr::size_for(std::size_t len) { return offsetof(StoredExpr, bytes) + (len ? len : 1); }

void reverse_items(const std::uint8_t* seq, std::size_t length, std::uint8_t* out) {
  std::size_t at = length;
  for (std::size_t i = 0; i < length;) {
    const std::size_t n = checked_item(seq + i, seq + length);
    at -= n;
    std::memcpy(out + at, seq + i, n);
    i += n;
  }
}

StoredExpr* store_expr() {
  const ExprState& e = symbols_state().expr;
  const std::size_t length = e.end - e.start;
  auto* stored = static_cast<StoredExpr*>(pool_alloc(StoredExpr::size_for(length)));
  stored->length = length;
  reverse_items(e.buffer + e.start, length, stored->bytes);
  return stored;
}

void free_stored_expr(StoredExpr* e) {
  if (e) pool_free(e, StoredExpr::size_for(e->length));
}

void make_deferred(Symbol* sym) {
  StoredExpr* stored = store_expr();
  sym->flags = (sym->flags & (SymWordGroup | SymXdef | SymXref)) | SymDeferred;
  sym->value = reinterpret_cast<std::intptr_t>(stored);
  sym->aux = stored;
}

const StoredExpr* deferred_expr(const Symbol* sym) { return static_cast<const StoredExpr*>(sym->aux); }

std::int32_t expr_value(const std::uint8_t* seq, std::size_t length) {
  Text p = seq;
  const std::int32_t value = eval_node(p, seq + length);
  if (p != seq + length) internal_error(*p);
  return value;
}

ExprClass expr_class(const std::uint8_t* seq, std::size_t length) {
  Text p = seq;
  const ExprClass c = class_node(p, seq + length);
  if (p != seq + length) internal_error(*p);
  return c;
}

std::int32_t eval_stored(const StoredExpr* e) { return expr_value(e->bytes, e->length); }

ExprClass stored_class(const StoredExpr* e) { return expr_class(e->bytes, e->length); }

}  // namespace pkt
