// Groups as the group directive and the labelled section directive define
// them: the attribute list read into one record, and the group made from it.
#pragma once
#include <cstdint>
#include <string>

namespace pkt {

struct Group;
struct Symbol;

// What a group's attributes ask for. Values stay unset (-1, 0, empty) where no
// attribute gave them.
struct GroupAttributes {
  std::uint8_t flags = 0;        // Group* attribute flags
  std::int64_t org = -1;         // org(expr)
  std::int64_t obj = -1;         // obj(expr)
  std::uint32_t end = 0;         // end(expr)
  std::uint32_t size_limit = 0;  // size(expr)
  std::uint8_t fill = 0;         // size(expr,fill)
  bool has_fill = false;
  const Group* overlays = nullptr;  // over(group)
  bool has_file = false;            // file("name")
  std::string file;
};

// Reads the attributes attr,attr,... from p to the end of the line. Every error
// abandons the statement.
GroupAttributes read_group_attributes(const std::uint8_t* p);

// The statement's label as the name of something new: "Statement must have a
// label" without one, "Label '%n' multiply defined" when it existed; the label
// value the statement gave it is taken back.
Symbol* new_name_from_label();

// Makes the name symbol a group with these attributes: its group file is
// created first ("Error creating output file" when it cannot be), then the
// group takes the next index, the current output file number and its external
// number; with linkable output only the flags are kept and the object file's
// group record is written.
Group* define_group(Symbol* name, const GroupAttributes& a);

}  // namespace pkt
