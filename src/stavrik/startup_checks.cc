/*
 * Runs the startup checks in turn and draws the title frame. The directory check looks only at the
 * program directory string and the files in the current directory. The processor and memory checks
 * draw on the console and return false when the run should not go on. The memory check also hands
 * its refusal text back through `lines`. `DrawTitleScreen` writes straight into cells and leaves
 * the current colour white on blue.
 */
#include "stavrik/startup_checks.h"

#include <cstring>

#include "platform/file_services.h"
#include "platform/number_text.h"
#include "platform/version.h"
#include "stavrik/dialogue.h"
#include "stavrik/panel_layout.h"
#include "stavrik/progress_panel.h"
#include "stavrik/ui_services.h"

namespace orvane {

namespace {

// The keyboard is cleared before the Yes/No box opens at kPromptRow. On No the screen is cleared
// in whatever colour is current, and the result is false.
bool AskAboutProcessor(Console& console, const char* question) {
  ClearKeyboard(console);
  if (YesNoBox(console, kPromptRow, question)) return true;
  ClearScreen(console);
  return false;
}

// Draws the refusal on a cleared white-on-black screen and keeps its lines.
bool RefuseMemory(Console& console, std::vector<std::string> message,
                  std::vector<std::string>* lines) {
  // ClearScreen fills with the current attribute, so the colour is set first; that gives every
  // refusal the 0x07 attribute the tests check.
  SetColor(console, 7, 0);
  ClearScreen(console);
  for (const std::string& line : message) {
    PrintText(console, line);
    PrintNewLine(console);
  }
  *lines = std::move(message);
  return false;
}

}  // namespace

bool CheckInstallationDirectory(const std::string& programDirectory) {
  // A known program directory passes without looking at any file.
  if (!programDirectory.empty()) return true;
  // The DOS pattern "STAVRIK" matches only a name without an extension.
  return TotalFileSize("STAVRIK.EXE") > 0 || TotalFileSize("STAVRIK") > 0;
}

bool CheckCpuClass(Console& console, int processorClass) {
  // Every class up to 86 gets this question, negatives included: -90, 20 and 30 are asked, while
  // 88, 186 and 286 pass silently.
  if (processorClass <= 86) {
    return AskAboutProcessor(console, "We recommend at least a 486 PC - still run the program");
  }
  if (processorClass == 386) {
    return AskAboutProcessor(console,
                             "Your 386-powered PC will run this program quite slowly - OK");
  }
  return true;
}

bool CheckExtendedMemory(Console& console, ExtendedStore& store, std::vector<std::string>* lines) {
  if (!StorePresent(store)) {
    return RefuseMemory(
        console, {"This program requires XMS memory to operate.  None has been found."}, lines);
  }
  const int required = RequiredKilobytes();
  const std::string need = "This program requires at least" + PlainNumber(int64_t{required});
  // The test is strictly less than, so with 315 required a largest free block of exactly 315 goes
  // on to the reservation.
  if (LargestFreeBlock(store) < required) {
    return RefuseMemory(
        console, {need + ";kbytes of XMS memory to operate.", "Insufficient has been found."},
        lines);
  }
  // Any non-zero result from AllocateStore counts as failure; only after it does the store's
  // handle become non-zero in the tests.
  if (AllocateStore(store, required) != 0) {
    return RefuseMemory(console,
                        {need + "kbytes of XMS memory to operate.",
                         "An error occurred trying to allocate this memory to the program."},
                        lines);
  }
  return true;
}

void DrawTitleScreen(Console& console) {
  // White on blue is set before the clear so that the whole screen gets a blue background.
  SetColor(console, 7, 1);
  ClearScreen(console);
  // 78 rule characters between the two corner characters fill all 80 columns of the top and bottom
  // frame rows.
  const std::string rule(78, '\xC4');
  WriteText(console, kTitleRow - 1, 1, "\xD6" + rule + "\xB7", kFrameAttribute);
  WriteText(console, kTitleRow, 1, "\xBA", kFrameAttribute);
  WriteText(console, kTitleRow, 80, "\xBA", kFrameAttribute);
  WriteText(console, kTitleRow, TitleColumn(), kProgramTitle, kTitleAttribute);
  WriteText(console, kTitleRow + 1, 1, "\xD3" + rule + "\xBD", kFrameAttribute);
  WriteText(console, kLastPanelRow, 75, std::string("v") + kVersion, kFrameAttribute);
  WriteText(console, kPanelRuleRow, 1, std::string(80, '\xC4'), kFrameAttribute);
  WriteText(console, kTitleRow + 1, 16, "\xC2", kPanelAttribute);
  for (int row = kFirstPanelRow; row <= kLastPanelRow; ++row) {
    WriteText(console, row, 16, "\xB3", kPanelAttribute);
  }
  WriteText(console, kPanelRuleRow, 16, "\xC1", kPanelAttribute);
}

}  // namespace orvane
