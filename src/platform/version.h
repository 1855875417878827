// The version of the programs, as the CMake project states it: "1.20".
#pragma once

namespace orvane {

inline constexpr const char* kVersion = ORVANE_VERSION;

}  // namespace orvane
