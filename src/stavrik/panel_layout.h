// Where the parameter screen puts things: the panel of answers from row 4, the trace line,
// the counters of the pass, and the prompt and key lines below the panel.
#pragma once

#include <cstdint>

namespace orvane {

inline constexpr uint8_t kPanelAttribute = 0x17;      // light grey on blue
inline constexpr uint8_t kFrameAttribute = 0x1E;      // yellow on blue: the title frame, rules
inline constexpr uint8_t kTitleAttribute = 0x1F;      // white on blue: the program's title
inline constexpr uint8_t kKeyLineAttribute = 0x74;    // red on light grey
inline constexpr uint8_t kProcessedAttribute = 0x94;  // blinking red on blue

inline constexpr int kTitleRow = 2;          // the program's title, framed by rows 1 and 3
inline constexpr int kFirstPanelRow = 4;     // the alias files line, the first of the panel
inline constexpr int kTraceRow = 16;         // "Tracing address", blanked once events are paired
inline constexpr int kProgressRow = 17;      // start time and records analysed
inline constexpr int kMatchRow = 18;         // time of the last event matched, stations or users
inline constexpr int kLastPanelRow = 18;     // the panel ends here; the version at its right end
inline constexpr int kPanelRuleRow = 19;     // the rule under the panel
inline constexpr int kPromptRow = 20;        // questions, and the report's progress
inline constexpr int kNoteRow = 21;          // under the prompt: the adjusted period
inline constexpr int kKeyLineRow = 22;       // the keys that work now
inline constexpr int kBelowKeyLineRow = 23;  // blanked after an accepted answer
inline constexpr int kFirstWarningRow = 24;  // after the pass: its warnings, one a row,
inline constexpr int kLastWarningRow = 25;   // there to the end of the run

// Source file n (1-8) is listed on the n-th row under the alias files line.
inline constexpr int SourceFileRow(int n) { return kFirstPanelRow + n; }

}  // namespace orvane
