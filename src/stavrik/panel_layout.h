// Where the parameter screen puts things: the panel of answers from row 4, the trace line,
// the counters of the pass, and the prompt and key lines below the panel.
#pragma once

#include <cstdint>

namespace orvane {

inline constexpr uint8_t kPanelAttribute = 0x17;  // light grey on blue

inline constexpr int kFirstPanelRow = 4;  // the first answer; source files from here
inline constexpr int kTraceRow = 16;      // "Tracing address", blanked once events are paired
inline constexpr int kProgressRow = 17;   // start time and records analysed
inline constexpr int kMatchRow = 18;      // time of the last event matched, stations or users
inline constexpr int kPromptRow = 20;     // questions, and the report's progress
inline constexpr int kKeyLineRow = 22;    // the keys that work now

}  // namespace orvane
