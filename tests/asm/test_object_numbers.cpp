// External numbers: one numbering from 1 for linkable output, shared by
// sections, groups, symbols and source files, fatal past 65535; without
// linkable output every object gets 1 and nothing is counted.
#include <gtest/gtest.h>

#include "core/core_state.h"
#include "core/ext_numbers.h"
#include "host/host.h"
#include "run/assembly_state.h"

namespace pkt {
namespace {

TEST(ExternalNumbers, LinkableOutputCountsUpToTheLimit) {
  reset_state();
  core_state().settings.linkable = true;
  EXPECT_EQ(take_ext_number(), 1);
  EXPECT_EQ(take_ext_number(), 2);
  core_state().ext_numbers_used = MaxExternalNumber - 1;
  EXPECT_EQ(take_ext_number(), 65535);
  std::string console;
  host::set_console_sink(&console);
  EXPECT_THROW(take_ext_number(), FatalError);
  host::set_console_sink(nullptr);
  EXPECT_NE(console.find("Too many external symbols ( > 65535 )"), std::string::npos) << console;
}

TEST(ExternalNumbers, EverythingIsOneWithoutLinkableOutput) {
  reset_state();
  EXPECT_EQ(take_ext_number(), 1);
  EXPECT_EQ(take_ext_number(), 1);
  EXPECT_EQ(core_state().ext_numbers_used, 0u);
}

}  // namespace
}  // namespace pkt
