// The placement of sections and groups after the source pass, for executable
// and binary output (with linkable output the linker places them).
#pragma once

namespace pkt {

// Lays out every section and group: '?' sections go to the sized groups that
// fit them best, end-addressed groups get their start, the ungrouped sections
// start at the base org, each group with its overlays at a shared start, and
// groups with a fill byte are padded to their size. Sections get their org,
// obj and end addresses, groups their org, obj and end addresses; the padding
// goes to the record stream. "Could not find room for section %n" and "Group
// '%n' is too large (%l bytes)" are counted errors. The current section's
// location must have been saved.
void layout_sections();

// Warns "Group '%n' overlaps group '%n'" for each pair of placed groups whose
// address ranges meet, the earlier group first, unless they overlay each other.
void check_group_overlaps();

}  // namespace pkt
