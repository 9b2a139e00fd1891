// Sections and groups: the records of every section and group of the run, with
// the addresses expressions and built-in functions read. Sections are entered
// by the section directives; the layout after the source pass fills in their
// org, obj and end addresses.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/layer_state.h"
#include "sections/location.h"

namespace pkt {

struct Symbol;

inline constexpr std::size_t MaxSections = 1024;
inline constexpr std::size_t MaxGroups = 256;

// Group attribute flags (low byte of the group symbol's value).
enum : std::uint8_t {
  GroupEndGiven = 0x01,    // end(expr)
  GroupObjFollows = 0x04,  // obj(): run address follows the previous group
  GroupOverlay = 0x10,     // over(group)
  GroupOrgGiven = 0x20,    // org(expr), or set from end() by the layout
  GroupWord = 0x40,        // word
  GroupBss = 0x80,         // bss
};

// Alignment classes of a section.
enum : std::uint8_t { AlignByte = 2, AlignHalf = 4, AlignWord = 8 };

struct Group {
  Symbol* symbol = nullptr;  // the group's name (flags 0x200)
  std::uint8_t index = 0;
  std::uint8_t flags = 0;  // Group* attribute flags
  std::uint16_t ext_number = 0;
  std::int64_t org = -1;         // org (load) address; -1 until known
  std::int64_t obj = -1;         // obj (run) address; -1 until known
  std::uint32_t size_limit = 0;  // 0: none
  std::uint32_t end_given = 0;   // end(expr): where its last byte goes
  std::uint32_t end = 0;         // end address, after the layout
  int file = 0;                  // output file number (0: the main output file)
  int family = 0;                // index of the root group it overlays (own index if none)
  std::uint8_t fill = 0;
  bool has_fill = false;
};

struct Section {
  Symbol* symbol = nullptr;  // the section's name (flags 0x1000)
  int index = 0;
  Group* group = nullptr;  // nullptr: no group (unless any_group)
  bool any_group = false;  // declared with '?': the layout picks a group
  std::uint16_t ext_number = 0;
  std::uint8_t align_class = AlignWord;
  // The section's location counter, saved whenever another section becomes
  // current; its size after the source pass.
  std::uint32_t location = 0;
  std::uint32_t org = 0;      // org (load) address, after the layout
  std::uint32_t obj = 0;      // obj (run) address, after the layout
  std::uint32_t obj_end = 0;  // obj end address, after the layout
};

// What 'obj' remembers for 'objend'.
struct ObjState {
  bool active = false;
  std::uint32_t saved_pc = 0;  // the location counter before 'obj'
  std::uint32_t address = 0;   // the run address 'obj' set
};

struct SectionState {
  Section sections[MaxSections];
  std::size_t section_count = 0;
  Group groups[MaxGroups];
  std::size_t group_count = 0;
  std::uint32_t base_org = 0;  // the first org, or 0
  bool org_seen = false;
  std::uint32_t org_pc = 0;  // the location the last org set (0 before any)
  LocationState loc;
  std::vector<Section*> stack;  // pushs/pops; nullptr stands for no section
  ObjState obj;
  // Group output files: the number the next group takes (0: the main file)
  // and how many file attributes have made one.
  int current_file = 0;
  int file_count = 0;
  // Told of each group once its directive has defined it: the linkable object
  // file writes its group record then. Installed by that file's writer.
  void (*group_defined)(const Group& group) = nullptr;
};

inline SectionState& sections_state() { return bound_state<SectionState>(); }

// Adds a section record (the next index, alignment class, group) named by the
// symbol; sections are in use from then on. nullptr when 1024 sections exist.
Section* add_section(Symbol* name, Group* group, std::uint8_t align_class);
// Adds a group record named by the symbol. nullptr when 256 groups exist.
Group* add_group(Symbol* name, std::uint8_t flags);
// Makes sec current: the current section's location counter is saved and the
// location counter continues from sec's saved one.
void enter_section(Section* sec);
// Saves the location counter of the current section, if any, in its record.
void save_location();
// The location counter as the output position sees it: under 'obj', the real
// position before it plus what was generated since.
std::uint32_t real_location();
// The section or group with that index, or nullptr.
Section* section_at(std::size_t index);
Group* group_at(std::size_t index);

}  // namespace pkt
