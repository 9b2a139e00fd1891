// The largest files the driver reads whole: far beyond any real one, so that a device that
// never ends (/dev/zero) or a runaway file is refused with a message instead of filling memory.
#pragma once

#include <cstddef>

namespace hcdrv {

inline constexpr std::size_t max_config_file_size = std::size_t{1} << 20;      // 1 MiB
inline constexpr std::size_t max_command_file_size = std::size_t{1} << 20;     // 1 MiB
inline constexpr std::size_t max_script_template_size = std::size_t{4} << 20;  // 4 MiB

}  // namespace hcdrv
