// Patch expressions of the linkable object file: their classification (final
// now, or left to the linker) and their translation into object operands. Both
// walk the stored prefix sequence item by item; a deferred equate is walked in
// place of its name.
#include "output/object_expr.h"

#include "core/diag.h"
#include "output/object_bytes.h"
#include "output/object_format.h"
#include "sections/sections.h"
#include "symbols/expr.h"
#include "symbols/expr_ops.h"
#include "symbols/section_names.h"
#include "symbols/symbol_table.h"

namespace pkt {

// Decides whether a stored prefix expression already has its final value, and rewrites expressions
// as operands for the linker. Classifier reduces each item to a relocation class and combines the
// classes, without computing values or reporting errors. Translator walks the same kind of
// sequence, writes into an ObjectBytes and reports undefined symbols and excessive size or
// nesting. Both read an operator's right operand before its left one and share the helpers that
// sort symbols. Operator codes are copied to the output unchanged, so the two sets of codes must
// agree.
static_assert(OpEqual == 0x20 && OpSub == 0x2E && OpRem == 0x3E,
              "object operator codes are the expression operator codes");

namespace {

using Text = const std::uint8_t*;

// Deeper nesting than this (operators and equates within equates) is "Expression too complex".
constexpr int MaxNesting = 2000;

// An alias keeps its target's address in value, so it must be replaced by that target before value
// is read as a number.
Symbol* resolved(Symbol* sym) { return sym->flags == SymAlias ? reinterpret_cast<Symbol*>(sym->value) : sym; }
// Every bit of SymDeferred must be set and an expression must be stored; otherwise the symbol is
// judged by its other flags.
bool is_deferred(const Symbol* s) { return (s->flags & SymDeferred) == SymDeferred && deferred_expr(s); }
bool is_import(const Symbol* s) { return s->flags & SymXref; }
// aux is taken as a section only under SymRelocatable; without that flag the result is nullptr and
// the symbol is not treated as a label.
Section* label_section(const Symbol* s) {
  return (s->flags & SymRelocatable) ? static_cast<Section*>(s->aux) : nullptr;
}
bool has_constant(const Symbol* s) { return s->flags & (SymAbsolute | SymRedefinable | SymEquated); }

// Relocation classes: Other is anything the linker must complete.
struct Class {
  enum Kind { Absolute, Relative, Other } kind;
  // Set only for Relative. Two Relative operands cancel in a subtraction only if these pointers
  // are equal.
  const Section* section;
};
constexpr Class AbsoluteClass{Class::Absolute, nullptr};
constexpr Class OtherClass{Class::Other, nullptr};

// With a and b labels of one section, a - b is Absolute because the section's base cancels out,
// and a + 4 stays Relative. The forms a + b, 4 - a and a * 2 are Other, as is a - b across two
// sections.
Class combine(std::uint8_t op, Class l, Class r) {
  if (l.kind == Class::Other || r.kind == Class::Other) return OtherClass;
  if (op == OpAdd) {
    if (l.kind == Class::Absolute) return r;
    return r.kind == Class::Absolute ? l : OtherClass;
  }
  if (op == OpSub) {
    if (r.kind == Class::Absolute) return l;
    if (l.kind == Class::Relative && l.section == r.section) return AbsoluteClass;
    return OtherClass;
  }
  return l.kind == Class::Absolute && r.kind == Class::Absolute ? AbsoluteClass : OtherClass;
}

class Classifier {
 public:
  // Items left over after the first complete one make the result Other. The depth limit also ends
  // the walk when deferred equates refer to each other in a circle; no error is reported here.
  Class sequence(Text p, Text end, int depth) {
    if (depth > MaxNesting) return OtherClass;
    const Class c = item(p, end, depth);
    return p == end ? c : OtherClass;
  }

 private:
  // Consumes one item with its operands and leaves p behind them. The size is checked before p
  // moves, so a truncated sequence gives Other and p never passes end.
  Class item(Text& p, Text end, int depth) {
    const std::size_t n = p < end ? item_size(p) : 0;
    if (n == 0 || n > static_cast<std::size_t>(end - p)) return OtherClass;
    const Text at = p;
    p += n;
    if (is_operator_code(*at)) {
      if (depth > MaxNesting) return OtherClass;
      // For a - b the item stored after the operator is b. Exchanging these two reads would swap
      // the operands, and 4 - a would then pass as Relative.
      const Class right = item(p, end, depth + 1);
      const Class left = item(p, end, depth + 1);
      return combine(*at, left, right);
    }
    switch (*at) {
      case ItemConstant: return AbsoluteClass;
      case ItemSectionBase: return {Class::Relative, static_cast<const Section*>(item_pointer(at))};
      case ItemSymbol: return symbol(resolved(static_cast<Symbol*>(item_pointer(at))), depth);
      default: return OtherClass;  // section and group addresses
    }
  }

  // The import test comes first, so an import is Other whatever its remaining flags say. A
  // deferred equate takes the class of its expression, walked one level deeper.
  Class symbol(Symbol* sym, int depth) {
    if (is_import(sym)) return OtherClass;
    if (is_deferred(sym)) {
      const StoredExpr* e = deferred_expr(sym);
      return sequence(e->bytes, e->bytes + e->length, depth + 1);
    }
    if (const Section* sec = label_section(sym)) return {Class::Relative, sec};
    return has_constant(sym) ? AbsoluteClass : OtherClass;
  }
};

// The object operand a section, group or imported symbol item becomes.
void operand(ObjectBytes& out, std::uint8_t type, std::uint16_t number) {
  out.u8(type);
  out.u16(number);
}
void constant(ObjectBytes& out, std::int32_t value) {
  out.u8(ObjConstant);
  out.u32(static_cast<std::uint32_t>(value));
}
// A group address of a section's group; a section in no group lies at 0 of it.
void group_operand(ObjectBytes& out, const Section* sec) {
  if (sec && sec->group) return operand(out, ObjGroupObj, sec->group->ext_number);
  constant(out, 0);
}

// Returns false so that a caller can report and fail in one statement. The symbol set as argument
// 0 is the one shown for %n.
bool report_undefined(const Symbol* sym) {
  set_arg_symbol(0, sym);
  report_error("Symbol '%n' not defined");
  return false;
}

class Translator {
 public:
  explicit Translator(ObjectBytes& out) : out_(out) {}

  bool sequence(Text p, Text end, int depth) {
    if (depth > MaxNesting) return too_complex();
    return item(p, end, depth) && p == end;
  }

 private:
  ObjectBytes& out_;

  static bool too_complex() {
    report_error("Expression too complex");
    return false;
  }

  bool item(Text& p, Text end, int depth) {
    const std::size_t n = p < end ? item_size(p) : 0;
    if (n == 0 || n > static_cast<std::size_t>(end - p)) return false;
    const Text at = p;
    p += n;
    if (is_operator_code(*at)) {
      out_.u8(*at);
      if (depth > MaxNesting) return too_complex();
      // The right operand is stored and written first. A failure there skips the left operand, so
      // the walk stops at the first error.
      return item(p, end, depth + 1) && item(p, end, depth + 1);
    }
    if (*at == ItemConstant) {
      constant(out_, item_constant(at));
      return true;
    }
    void* target = item_pointer(at);
    if (*at == ItemSymbol) return symbol(resolved(static_cast<Symbol*>(target)), depth);
    if (*at == ItemLabelSectOrg || *at == ItemLabelGroupObj)
      return label_form(*at, resolved(static_cast<Symbol*>(target)));
    return address_item(*at, target);
  }

  // A section base and the section and group address functions.
  bool address_item(std::uint8_t type, void* target) {
    // The type byte alone tells what target points to. Both casts are made up front, but each case
    // may only use the pointer that matches its type.
    const auto* sec = static_cast<const Section*>(target);
    const auto* grp = static_cast<const Group*>(target);
    switch (type) {
      case ItemSectionBase:
      case ItemSectObj: operand(out_, ObjSectionBase, sec->ext_number); return true;
      case ItemSectEnd: operand(out_, ObjSectionEnd, sec->ext_number); return true;
      case ItemGroupObj: operand(out_, ObjGroupObj, grp->ext_number); return true;
      case ItemGroupOrg: operand(out_, ObjGroupOrg, grp->ext_number); return true;
      case ItemGroupEnd: operand(out_, ObjGroupEnd, grp->ext_number); return true;
      default: return false;
    }
  }

  bool symbol(Symbol* sym, int depth) {
    if (is_import(sym)) {
      operand(out_, ObjSymbolValue, sym->ext_number);
      return true;
    }
    if (is_deferred(sym)) {
      const StoredExpr* e = deferred_expr(sym);
      return sequence(e->bytes, e->bytes + e->length, depth + 1);
    }
    // A label becomes its section's base plus its value. One with value 0x10 in section 3 is
    // written as OpAdd, then 04 03 00, then 00 10 00 00 00: nine bytes in all.
    if (const Section* sec = label_section(sym)) {
      out_.u8(OpAdd);
      operand(out_, ObjSectionBase, sec->ext_number);
      constant(out_, static_cast<std::int32_t>(sym->value));
      return true;
    }
    if (!has_constant(sym)) return report_undefined(sym);
    constant(out_, static_cast<std::int32_t>(sym->value));
    return true;
  }

  // sect(x) and group(x) of a name: a section or group named so, a label's
  // section or group; the section base of an imported symbol is its value
  // less its offset in that section.
  bool label_form(std::uint8_t type, Symbol* sym) {
    // A group of this name wins over a section of this name, and that over the section a label
    // lies in. The import test must come after the lookup by name, because an imported symbol that
    // names a section is handled as that section.
    if (const Group* grp = group_of_symbol(sym)) {
      operand(out_, ObjGroupObj, grp->ext_number);
      return true;
    }
    const Section* named = section_of_symbol(sym);
    const Section* sec = named ? named : label_section(sym);
    if (is_import(sym) && !named) return import_base(type, sym);
    if (!sec && !has_constant(sym)) return report_undefined(sym);
    if (type == ItemLabelGroupObj) {
      group_operand(out_, sec);
    } else if (named) {
      operand(out_, ObjSectionBase, named->ext_number);
    } else if (sec) {
      operand(out_, ObjSectionOrg, sec->ext_number);
    } else {
      constant(out_, 0);
    }
    return true;
  }

  bool import_base(std::uint8_t type, const Symbol* sym) {
    if (type == ItemLabelGroupObj) {
      set_arg_symbol(0, sym);
      report_error("The group of external symbol '%n' is not known");
      return false;
    }
    // Subtraction takes its right operand first, so the offset precedes the value. With value
    // 0x1230 and offset 0x30 the linker gets 0x1200.
    out_.u8(OpSub);
    operand(out_, ObjSymbolOffset, sym->ext_number);
    operand(out_, ObjSymbolValue, sym->ext_number);
    return true;
  }
};

}  // namespace

bool object_expr_is_absolute(const std::uint8_t* seq, std::size_t length) {
  return Classifier().sequence(seq, seq + length, 0).kind == Class::Absolute;
}

bool translate_object_expr(const std::uint8_t* seq, std::size_t length, ObjectBytes& out) {
  if (!Translator(out).sequence(seq, seq + length, 0)) return false;
  // ObjectBytes drops a piece that does not fit and remembers it, while later smaller pieces may
  // still be added. One check at the end is therefore enough, and the contents count only if it
  // succeeds.
  if (out.complete()) return true;
  report_error("Expression too complex");
  return false;
}

}  // namespace pkt
