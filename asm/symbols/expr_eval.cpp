// Stored sequences: the prefix form that deferred equates and patches keep,
// and its second-pass evaluation and relocation class, when every symbol and
// section address is known. A sequence is walked with explicit stacks, so a
// deferred equate that refers to another, however long the chain, costs no
// process stack; a short sequence is evaluated by a descent its length bounds.
#include <cstddef>
#include <cstring>

#include "core/core_state.h"
#include "core/diag.h"
#include "core/small_stack.h"
#include "sections/sections.h"
#include "symbols/expr.h"
#include "symbols/expr_ops.h"
#include "symbols/section_names.h"
#include "symbols/symbol_table.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

using Text = const std::uint8_t*;

// Depths a walk reaches without allocating: deferred equates within equates,
// and operators waiting for their operands.
constexpr std::size_t InlineSequences = 8;
constexpr std::size_t InlineOperators = 16;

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

// The item at p, checked: its size (never 0) within the sequence.
std::size_t checked_item(Text p, Text end) {
  if (p >= end) internal_error(-1);
  const std::size_t n = item_size(p);
  if (n == 0 || n > static_cast<std::size_t>(end - p)) internal_error(*p);
  return n;
}

// One walk over a stored sequence. Items are met in stored order, each
// operator's right operand before its left one, as a recursive walk would meet
// them. A deferred equate met as a symbol is walked in place with its flags
// cleared, so that a reference to itself reads as undefined; its flags come
// back when its sequence ends (or when an error ends the walk).
//
// Rules give what an item stands for (item for everything but a symbol
// reference, symbol for a reference to anything but a deferred equate), combine
// an operator's two operands, and may recall an equate's result from an
// earlier walk (remember is told each one finished).
template <class Rules>
class Walk {
 public:
  using Result = typename Rules::Result;

  explicit Walk(Rules& rules) : rules_(rules) {}
  ~Walk() {
    for (std::size_t i = 0; i < sequences_.size(); ++i)
      if (sequences_[i].sym) sequences_[i].sym->flags = sequences_[i].flags;
  }
  Walk(const Walk&) = delete;
  Walk& operator=(const Walk&) = delete;

  Result sequence(Text seq, std::size_t length) {
    sequences_.push_back(Sequence{seq, seq + length, nullptr, 0, 0});
    return run();
  }

  // A deferred equate, as if it were the whole sequence.
  Result deferred(Symbol* sym) {
    Result r{};
    if (rules_.recall(sym, &r)) return r;
    enter(sym);
    return run();
  }

 private:
  struct Operator {
    std::uint8_t op;
    bool has_right;
    Result right;
  };
  struct Sequence {
    Text p, end;
    Symbol* sym;            // the deferred equate this sequence belongs to, if any
    std::uint32_t flags;    // its flags, cleared while the sequence is walked
    std::size_t operators;  // operators pending below this sequence
  };

  Rules& rules_;
  SmallStack<Sequence, InlineSequences> sequences_;
  SmallStack<Operator, InlineOperators> operators_;

  void enter(Symbol* sym) {
    const auto* stored = deferred_expr(sym);
    sequences_.push_back(
        Sequence{stored->bytes, stored->bytes + stored->length, sym, sym->flags, operators_.size()});
    sym->flags = 0;
  }

  Result run() {
    for (;;) {
      Sequence& s = sequences_.back();
      const std::size_t n = checked_item(s.p, s.end);
      const std::uint8_t type = *s.p;
      if (is_operator_code(type)) {
        ++s.p;
        operators_.push_back(Operator{type, false, Result{}});
        continue;
      }
      const Text item = s.p;
      s.p += n;
      Result r;
      if (type != ItemSymbol) {
        r = rules_.item(type, item);
      } else if (Symbol* sym = resolve_alias(static_cast<Symbol*>(item_pointer(item))); !is_deferred(sym)) {
        r = rules_.symbol(sym);
      } else if (!rules_.recall(sym, &r)) {
        enter(sym);
        continue;
      }
      if (deliver(&r)) return r;
    }
  }

  // Hands a finished operand to the operator waiting for it, and each result
  // that completes to the next one up. True when the whole walk is done.
  bool deliver(Result* r) {
    for (;;) {
      Sequence& s = sequences_.back();
      if (operators_.size() > s.operators) {
        Operator& top = operators_.back();
        if (!top.has_right) {
          top.right = *r;
          top.has_right = true;
          return false;
        }
        *r = rules_.combine(top.op, *r, top.right);
        operators_.pop_back();
        continue;
      }
      if (s.p != s.end) internal_error(*s.p);
      Symbol* sym = s.sym;
      if (sym) sym->flags = s.flags;
      sequences_.pop_back();
      if (sym) rules_.remember(sym, *r);
      if (sequences_.empty()) return true;
    }
  }
};

std::int32_t address(std::int64_t a) { return static_cast<std::int32_t>(a); }

Section* label_section(const Symbol* sym) {
  return (sym->flags & SymRelocatable) ? static_cast<Section*>(sym->aux) : nullptr;
}

bool lacks_value(const Symbol* sym) { return sym->flags == SymAlias || !has_value(sym); }

// A section or group named by a label form before it was declared.
bool names_section_or_group(const Symbol* sym) { return sym->flags == SymSection || sym->flags == SymGroup; }
bool label_form_unplaced(const Symbol* sym) { return lacks_value(sym) && !names_section_or_group(sym); }

void report_undefined(const Symbol* sym) {
  set_arg_symbol(0, sym);
  report_error("Symbol '%n' not defined");
}

// The value of a symbol that is no deferred equate.
std::int32_t symbol_value(const Symbol* sym) {
  if (lacks_value(sym)) {
    report_undefined(sym);
    return 0;
  }
  if (sym->flags & SymRedefinable) report_warning("Forward reference to redefinable symbol");
  auto value = static_cast<std::int32_t>(sym->value);
  if (Section* sec = label_section(sym); sec && !linkable()) value += static_cast<std::int32_t>(sec->obj);
  return value;
}

// The label a label form of function operand names (types 8 and 16).
bool is_label_operand(std::uint8_t type) { return type == ItemLabelSectOrg || type == ItemLabelGroupObj; }

// The section or group address a function operand names (types 8 to 24).
std::int32_t function_operand(std::uint8_t type, void* target) {
  auto* sec = static_cast<Section*>(target);
  auto* grp = static_cast<Group*>(target);
  switch (type) {
    case ItemSectObj: return linkable() ? 0 : static_cast<std::int32_t>(sec->obj);
    case ItemGroupObj: return address(grp->obj);
    case ItemGroupOrg: return address(grp->org);
    case ItemSectEnd: return static_cast<std::int32_t>(sec->obj_end);
    case ItemGroupEnd: return static_cast<std::int32_t>(grp->end);
    default: break;
  }
  // The label forms: the label must be placed by now. A section named so runs
  // at its obj address, a group at its own.
  const Symbol* sym = resolve_alias(static_cast<Symbol*>(target));
  if (const Group* grp = group_of_symbol(sym)) return address(grp->obj);
  if (const Section* named = section_of_symbol(sym)) {
    if (linkable()) return 0;
    if (type == ItemLabelSectOrg) return static_cast<std::int32_t>(named->obj);
    return named->group ? address(named->group->obj) : 0;
  }
  if (lacks_value(sym)) {
    report_undefined(sym);
    return 0;
  }
  Section* label_sec = label_section(sym);
  if (linkable() || !label_sec) return 0;
  if (type == ItemLabelSectOrg) return static_cast<std::int32_t>(label_sec->org);
  return label_sec->group ? address(label_sec->group->obj) : 0;
}

// Values: an undefined symbol is reported and counts as 0.
struct ValueRules {
  using Result = std::int32_t;
  Result item(std::uint8_t type, Text item) {
    if (is_function_operand(type)) return function_operand(type, item_pointer(item));
    switch (type) {
      case ItemConstant: return item_constant(item);
      case ItemSectionBase:
        return linkable() ? 0 : static_cast<std::int32_t>(static_cast<Section*>(item_pointer(item))->obj);
      default: internal_error(type);
    }
  }
  Result symbol(const Symbol* sym) { return symbol_value(sym); }
  Result combine(std::uint8_t op, Result l, Result r) {
    std::int32_t result = 0;
    apply_operator(op, l, r, &result);
    return result;
  }
  bool recall(const Symbol*, Result*) { return false; }
  void remember(const Symbol*, Result) {}
};

// Most sequences a patch keeps (a label less the instruction's address, a
// label with an offset) are short. A short one is evaluated by a plain descent
// in the walk's order (an operator's right operand, its left one, then the
// operator), so that it reports the same errors in the same order; a deferred
// equate met in it is walked on its own, as the walk would walk it in place.
// The length bounds the descent's depth: an operator takes at least a byte and
// its operands at least a constant each.
class Descent {
 public:
  static constexpr std::size_t MaxLength = 256;

  Descent(Text p, Text end) : p_(p), end_(end) {}

  std::int32_t whole() {
    const std::int32_t value = operand();
    if (p_ != end_) internal_error(*p_);
    return value;
  }

 private:
  Text p_;
  Text end_;
  ValueRules rules_;

  std::int32_t operand() {
    const Text item = p_;
    p_ += checked_item(p_, end_);
    const std::uint8_t type = *item;
    if (is_operator_code(type)) {
      const std::int32_t right = operand();
      const std::int32_t left = operand();
      return rules_.combine(type, left, right);
    }
    if (type != ItemSymbol) return rules_.item(type, item);
    Symbol* sym = resolve_alias(static_cast<Symbol*>(item_pointer(item)));
    if (!is_deferred(sym)) return rules_.symbol(sym);
    return Walk<ValueRules>(rules_).deferred(sym);
  }
};

constexpr ExprClass Absolute{ExprClass::Absolute, nullptr};
constexpr ExprClass Unknown{ExprClass::Unknown, nullptr};

ExprClass combine_classes(std::uint8_t op, ExprClass l, ExprClass r) {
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

// Relocation classes: nothing is reported.
struct ClassRules {
  using Result = ExprClass;
  Result item(std::uint8_t type, Text item) {
    // The label forms are addresses once the label is placed; unknown while it is undefined.
    if (is_label_operand(type))
      return label_form_unplaced(resolve_alias(static_cast<Symbol*>(item_pointer(item)))) ? Unknown
                                                                                          : Absolute;
    if (is_function_operand(type)) return Absolute;
    switch (type) {
      case ItemConstant: return Absolute;
      case ItemSectionBase: return {ExprClass::Relative, static_cast<Section*>(item_pointer(item))};
      default: internal_error(type);
    }
  }
  Result symbol(const Symbol* sym) {
    if (lacks_value(sym)) return Unknown;
    if (Section* sec = label_section(sym)) return {ExprClass::Relative, sec};
    return Absolute;
  }
  Result combine(std::uint8_t op, Result l, Result r) { return combine_classes(op, l, r); }
  bool recall(const Symbol*, Result*) { return false; }
  void remember(const Symbol*, Result) {}
};

// Rules that remember every deferred equate's result in the memo.
template <class Rules, class Memory>
struct Remembering : Rules {
  explicit Remembering(Memory& memory) : memory_(memory) {}
  using Result = typename Rules::Result;
  bool recall(const Symbol* sym, Result* r) {
    auto it = memory_.find(sym);
    if (it == memory_.end()) return false;
    *r = it->second;
    return true;
  }
  void remember(const Symbol* sym, Result r) { memory_.emplace(sym, r); }
  Memory& memory_;
};

// The names an evaluation would report as not defined: walks each deferred
// equate once, and a symbol met while its own sequence is walked (a reference
// to itself) counts with the flags it had.
struct UndefinedNames {
  using Result = bool;  // nothing is computed
  using Found = std::function<void(Symbol*, std::uint32_t flags)>;
  UndefinedNames(DeferredMemo& memo, const Found& found) : memo_(memo), found_(found) {}

  Result item(std::uint8_t type, Text item) {
    if (is_label_operand(type)) {
      Symbol* sym = resolve_alias(static_cast<Symbol*>(item_pointer(item)));
      if (!names_section_or_group(sym)) symbol(sym);
    }
    return false;
  }
  Result symbol(Symbol* sym) {
    auto it = memo_.walked.find(sym);
    if (it != memo_.walked.end() && !it->second.done)
      found_(sym, it->second.flags);
    else if (lacks_value(sym))
      found_(sym, sym->flags);
    return false;
  }
  Result combine(std::uint8_t, Result, Result) { return false; }
  bool recall(const Symbol* sym, Result*) {
    return !memo_.walked.emplace(sym, DeferredMemo::Walked{sym->flags, false}).second;
  }
  void remember(const Symbol* sym, Result) { memo_.walked[sym].done = true; }

  DeferredMemo& memo_;
  const Found& found_;
};

}  // namespace

std::size_t StoredExpr::size_for(std::size_t len) { return offsetof(StoredExpr, bytes) + (len ? len : 1); }

namespace {

// One item: an operator byte, a constant or a pointer item, each copied as a
// size known here, so that the copy is a move or two instead of a call.
void copy_item(std::uint8_t* to, const std::uint8_t* from, std::size_t n) {
  if (n == 1) {
    *to = *from;
  } else if (n == PointerItemSize) {
    std::memcpy(to, from, PointerItemSize);
  } else if (n == ConstantItemSize) {
    std::memcpy(to, from, ConstantItemSize);
  } else {
    std::memcpy(to, from, n);
  }
}

}  // namespace

void reverse_items(const std::uint8_t* seq, std::size_t length, std::uint8_t* out) {
  std::size_t at = length;
  for (std::size_t i = 0; i < length;) {
    const std::size_t n = checked_item(seq + i, seq + length);
    at -= n;
    copy_item(out + at, seq + i, n);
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
  symbols_state().expr.any_deferred = true;
  sym->value = reinterpret_cast<std::intptr_t>(stored);
  sym->aux = stored;
}

const StoredExpr* deferred_expr(const Symbol* sym) { return static_cast<const StoredExpr*>(sym->aux); }

std::int32_t expr_value(const std::uint8_t* seq, std::size_t length) {
  if (length <= Descent::MaxLength) return Descent(seq, seq + length).whole();
  ValueRules rules;
  return Walk<ValueRules>(rules).sequence(seq, length);
}

ExprClass expr_class(const std::uint8_t* seq, std::size_t length) {
  ClassRules rules;
  return Walk<ClassRules>(rules).sequence(seq, length);
}

std::int32_t eval_stored(const StoredExpr* e) { return expr_value(e->bytes, e->length); }

ExprClass stored_class(const StoredExpr* e) { return expr_class(e->bytes, e->length); }

ExprClass deferred_class(Symbol* sym, DeferredMemo& memo) {
  Remembering<ClassRules, decltype(memo.classes)> rules(memo.classes);
  return Walk<decltype(rules)>(rules).deferred(sym);
}

std::int32_t deferred_value(Symbol* sym, DeferredMemo& memo) {
  Remembering<ValueRules, decltype(memo.values)> rules(memo.values);
  return Walk<decltype(rules)>(rules).deferred(sym);
}

void deferred_undefined_names(Symbol* sym, DeferredMemo& memo,
                              const std::function<void(Symbol*, std::uint32_t)>& found) {
  UndefinedNames rules(memo, found);
  Walk<UndefinedNames>(rules).deferred(sym);
}

}  // namespace pkt
