// The layout of sections and groups: best-fit assignment of '?' sections,
// end-addressed groups, the ungrouped sections at the base org, then each
// group with its overlays, padding and run addresses; and the overlap check.
#include "output/layout.h"

#include <algorithm>
#include <cstdint>

#include "core/core_state.h"
#include "core/diag.h"
#include "emit/emission.h"
#include "sections/sections.h"
#include "symbols/expr.h"
#include "symbols/symbol.h"

namespace pkt {

namespace {

// The running org (load) and obj (run) addresses.
struct Running {
  std::uint32_t org = 0;
  std::uint32_t obj = 0;
};

SectionState& ss() { return sections_state(); }

bool in_group(const Section& sec, const Group* g) { return !sec.any_group && sec.group == g; }

// The sizes (after the source pass) of the sections of a group, or of none.
std::uint32_t sizes_in(const Group* g) {
  std::uint32_t total = 0;
  for (std::size_t i = 0; i < ss().section_count; ++i)
    if (in_group(ss().sections[i], g)) total += ss().sections[i].location;
  return total;
}

// The '?' section that fits into free bytes with the least left over, the
// first on a tie; nullptr when none fits.
Section* best_fit(std::uint32_t free) {
  Section* best = nullptr;
  for (std::size_t i = 0; i < ss().section_count; ++i) {
    Section& sec = ss().sections[i];
    if (sec.any_group && sec.location <= free && (!best || sec.location > best->location)) best = &sec;
  }
  return best;
}

void fill_with_any_sections(Group& g) {
  std::int64_t free = std::int64_t{g.size_limit} - sizes_in(&g);
  while (free > 0) {
    Section* sec = best_fit(static_cast<std::uint32_t>(free));
    if (!sec) return;
    sec->any_group = false;
    sec->group = &g;
    free -= sec->location;
  }
}

// Step 1: the sized groups take the '?' sections; those left over are
// reported and then placed with the ungrouped sections.
void assign_any_sections() {
  for (std::size_t i = 0; i < ss().group_count; ++i) {
    Group& g = ss().groups[i];
    if (g.size_limit && !(g.flags & GroupBss)) fill_with_any_sections(g);
  }
  for (std::size_t i = 0; i < ss().section_count; ++i) {
    Section& sec = ss().sections[i];
    if (!sec.any_group) continue;
    set_arg_symbol(0, sec.symbol);
    report_error("Could not find room for section %n");
    sec.any_group = false;
  }
}

// Step 2: a group with an end address starts where its sections end there.
void start_end_addressed_groups() {
  for (std::size_t i = 0; i < ss().group_count; ++i) {
    Group& g = ss().groups[i];
    if (!(g.flags & GroupEndGiven)) continue;
    g.org = static_cast<std::uint32_t>(g.end_given - sizes_in(&g) + 1);
    g.flags |= GroupOrgGiven;
  }
}

std::uint32_t align_up(std::uint32_t address, std::uint8_t align_class) {
  const std::uint32_t size = align_class == AlignWord ? 4 : align_class == AlignHalf ? 2 : 1;
  return (address + size - 1) & ~(size - 1);
}

void place_section(Running& run, Section& sec) {
  const std::uint32_t pad_org = align_up(run.org, sec.align_class) - run.org;
  const std::uint32_t pad_obj = align_up(run.obj, sec.align_class) - run.obj;
  run.org += pad_org;
  run.obj += pad_obj;
  sec.org = run.org;
  sec.obj = run.obj;
  run.org += sec.location;
  run.obj += sec.location;
  sec.obj_end = run.obj;
}

// A group with a fill byte is padded up to its size limit by an unnamed
// section whose bytes the record stream fills (a bss group writes nothing).
void pad_group(Running& run, Group& g, std::uint32_t start) {
  const std::uint32_t used = run.org - start;
  if (!g.has_fill || g.size_limit <= used) return;
  const std::uint32_t count = g.size_limit - used;
  Section* pad = add_section(nullptr, &g, AlignByte);
  if (!pad) return report_error("Too many different sections");
  pad->location = count;
  place_section(run, *pad);
  if (g.flags & GroupBss) return;
  record_section_switch(pad, 0);
  reset_expr_buffer();
  append_constant(g.fill);
  record_fill(1, count);
}

// Step 5: the sections of a group (or of none, g nullptr) in section order.
void place_sections(Running& run, Group* g, std::uint32_t start) {
  const std::size_t count = ss().section_count;
  for (std::size_t i = 0; i < count; ++i)
    if (in_group(ss().sections[i], g)) place_section(run, ss().sections[i]);
  if (g) pad_group(run, *g, start);
}

// The obj() run address: the previous group's, at the same distance as their
// org addresses.
std::int64_t following_obj(const Group& g) {
  if (g.index == 0) return g.org;
  const Group& prev = ss().groups[g.index - 1];
  return g.org - prev.org + prev.obj;
}

// Steps 4a to 4d for one group that starts at start.
void place_group(Running& run, Group& g, std::uint32_t start) {
  g.org = start;
  run.org = run.obj = start;
  if (g.flags & GroupObjFollows) g.obj = static_cast<std::uint32_t>(following_obj(g));
  if (g.obj >= 0) run.obj = static_cast<std::uint32_t>(g.obj);
  place_sections(run, &g, start);
  g.end = run.org;
  const std::uint32_t size = g.end - start;
  if (!g.size_limit || size <= g.size_limit) return;
  set_arg_symbol(0, g.symbol);
  set_arg(1, size);
  report_error("Group '%n' is too large (%l bytes)");
}

bool overlays(const Group& g, const Group& root) {
  return (g.flags & GroupOverlay) && g.family == root.index && g.index > root.index;
}

// Step 4: each group that overlays no other, with its overlays, at one start;
// the running org address goes on from the highest end among them.
void place_groups(Running& run) {
  for (std::size_t i = 0; i < ss().group_count; ++i) {
    Group& root = ss().groups[i];
    if (root.flags & GroupOverlay) continue;
    if (root.flags & GroupOrgGiven) run.org = static_cast<std::uint32_t>(root.org);
    const std::uint32_t start = run.org;
    place_group(run, root, start);
    std::uint32_t highest = root.end;
    for (std::size_t j = i + 1; j < ss().group_count; ++j) {
      Group& g = ss().groups[j];
      if (!overlays(g, root)) continue;
      place_group(run, g, start);
      highest = std::max(highest, g.end);
    }
    run.org = highest;
  }
}

}  // namespace

void layout_sections() {
  assign_any_sections();
  start_end_addressed_groups();
  Running run{ss().base_org, ss().base_org};
  place_sections(run, nullptr, run.org);
  place_groups(run);
  for (std::size_t i = 0; i < ss().group_count; ++i) {
    Group& g = ss().groups[i];
    if (g.obj < 0) g.obj = g.org;
  }
}

void check_group_overlaps() {
  for (std::size_t a = 0; a < ss().group_count; ++a) {
    const Group& first = ss().groups[a];
    for (std::size_t b = a + 1; b < ss().group_count; ++b) {
      const Group& second = ss().groups[b];
      if (first.family == second.family) continue;
      if (second.org >= first.end || second.end <= first.org) continue;
      set_arg_symbol(1, second.symbol);
      set_arg_symbol(0, first.symbol);
      report_warning("Group '%n' overlaps group '%n'", core_state().diag.args[0]);
    }
  }
}

}  // namespace pkt
