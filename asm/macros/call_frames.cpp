// Macro call frames: pushing and popping them, the texts they own, their named
// parameters and local names.
#include "macros/call_frames.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

#include "core/diag.h"
#include "core/mempool.h"
#include "input/input_state.h"
#include "input/source_files.h"
#include "macros/macro_bodies.h"
#include "symbols/symbol_table.h"

namespace pkt {

namespace {

// The new frame becomes the head of the chain through link, and both calls and macro_depth go up
// with it. The use counted on the body pairs with the release_body in end_call.
MacroCall* push_frame(Symbol* macro, MacroBody* body) {
  auto* c = static_cast<MacroCall*>(pool_alloc(sizeof(MacroCall)));
  MacrosState& m = macros_state();
  *c = MacroCall{};
  c->link = m.call;
  c->macro = macro;
  c->body = body;
  if (body) ++body->uses;
  m.call = c;
  ++m.calls;
  ++input_state().macro_depth;
  return c;
}

// Turns the offsets in t into pointers into a pool block the frame owns, so the ParamBuffer can be
// refilled by a nested call. Offset 5 becomes block + 5, while None becomes the shared EmptyParam,
// which is not part of the block. With nothing used, texts stays null and end_call frees nothing.
void copy_texts(MacroCall* c, const CallTexts& t) {
  std::uint8_t* block = nullptr;
  if (t.used) {
    block = static_cast<std::uint8_t*>(pool_alloc(t.used));
    std::memcpy(block, macros_state().params, t.used);
  }
  c->texts = block;
  c->texts_size = t.used;
  auto at = [&](std::uint16_t offset) { return offset == CallTexts::None ? EmptyParam : block + offset; };
  // Slot 0 and the slots up to narg are the only ones a call fills.
  std::fill(std::begin(c->slots), std::end(c->slots), EmptyParam);
  for (int i = 0; i <= t.narg; ++i) c->slots[i] = at(t.slots[i]);
  c->star_text = at(t.star);
  c->line_text = at(t.line);
}

// The symbol's value is the parameter's slot number, which \name and shift use to index the slots
// of the running call.
void create_params(const MacroBody* body) {
  for_each_param_name(body_header(body), [](std::string_view name, int position) {
    Symbol* s = create(name);
    s->flags = SymMacroParam;
    s->value = position;
  });
}

void remove_locals(MacroCall* c) {
  while (LocalList* l = c->locals) {
    const std::string_view names(reinterpret_cast<const char*>(l->names),
                                 l->size - offsetof(LocalList, names));
    // For "a,bc" this removes "a" at 0, then "bc" at 2 up to the end, and at becomes 5, past the
    // size of 4.
    for (std::size_t at = 0; at <= names.size();) {
      std::size_t comma = names.find(',', at);
      if (comma == std::string_view::npos) comma = names.size();
      remove(names.substr(at, comma - at));
      at = comma + 1;
    }
    c->locals = l->link;
    pool_free(l, l->size);
  }
}

}  // namespace

MacroCall* running_call() { return input_state().macro_depth > 0 ? macros_state().call : nullptr; }

// Must run before begin_call, which pushes without checking. The prelude's frame counts as well.
void check_call_depth() {
  if (macros_state().calls >= MacroNestingLimit) error_and_recover("Macro calls nested too deeply");
}

void begin_call(Symbol* macro, MacroBody* body, const CallTexts& texts, std::uint32_t invocation) {
  MacroCall* c = push_frame(macro, body);
  c->narg = texts.narg;
  c->invocation = invocation;
  copy_texts(c, texts);
  push_input_frame();
  create_params(body);
}

// Names go first, because the locals lists hang on the frame and the parameter names are read from
// the body's header; only then are the texts, the body and the frame given up. Without a call it
// does nothing.
void end_call() {
  MacrosState& m = macros_state();
  MacroCall* c = m.call;
  if (!c) return;
  remove_locals(c);
  if (c->body) {
    for_each_param_name(body_header(c->body), [](std::string_view name, int) { remove(name); });
  }
  m.call = c->link;
  --m.calls;
  int& depth = input_state().macro_depth;
  if (depth > 0) --depth;
  if (c->texts) pool_free(c->texts, c->texts_size);
  release_body(c->body);
  pool_free(c, sizeof(MacroCall));
}

// A default CallTexts has no bytes and only None offsets, so every slot and text of this frame is
// EmptyParam.
void begin_prelude_call() { copy_texts(push_frame(nullptr, nullptr), CallTexts{}); }

// The names are stored without a final zero; remove_locals gets their length back from size. A
// second 'local' line in the same call adds another list at the head.
void keep_locals(MacroCall* call, const std::uint8_t* names, std::size_t length) {
  const std::size_t size = offsetof(LocalList, names) + length;
  auto* l = static_cast<LocalList*>(pool_alloc(size));
  l->size = size;
  std::memcpy(l->names, names, length);
  l->link = call->locals;
  call->locals = l;
}

}  // namespace pkt
