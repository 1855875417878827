// The help viewer on an arbitrary help file: the first byte chooses the topic asked for
// (as a signed number, so 1-12 and every odd value), the rest is velt.hlp. The page or the
// notice is drawn on a headless console whose waiting reads answer Esc; afterwards the
// screen, the cursor and the colour must be as they were.
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "fuzz_workdir.h"
#include "ui/console.h"
#include "ui/console_headless.h"
#include "ui/help_viewer.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "help viewer: %s\n", what);
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane_fuzz::EnterWorkDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int topic = static_cast<int8_t>(data[0]);
  orvane_fuzz::WriteWholeFile(orvane::kHelpFileName,
                              std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  orvane::HeadlessBackend keyboard;
  orvane::Console console;
  console.backend = &keyboard;
  orvane::SetColor(console, 7, 1);
  orvane::ClearScreen(console);
  orvane::WriteText(console, 20, 1, "Start date (mm/dd/yy):", orvane::ColorAttribute(14, 1));
  orvane::MoveCursor(console, 20, 24);
  const orvane::ScreenModel before = console.screen;
  orvane::ShowHelp(console, topic);
  const orvane::ScreenModel& after = console.screen;
  if (after.cells != before.cells) Fail("the screen was not put back");
  if (after.cursorRow != before.cursorRow || after.cursorColumn != before.cursorColumn ||
      after.currentAttribute != before.currentAttribute) {
    Fail("the cursor or colour was not put back");
  }
  if (keyboard.starvedReads != 1) Fail("not exactly one key waited for");
  return 0;
}
