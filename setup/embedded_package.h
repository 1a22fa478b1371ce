// The install package the setup program carries in its own resources.
#pragma once

#include <cstdint>
#include <span>

namespace setup {

// The RCDATA package of the running program; empty when the program carries none.
std::span<const std::uint8_t> EmbeddedPackage();

}  // namespace setup
