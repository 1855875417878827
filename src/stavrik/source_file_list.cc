/*
 * Asks for the source files one prompt at a time and checks each at once with CheckSourceFile.
 * Each accepted file is listed on the panel, and the earliest first-record date is kept across all
 * of them.
 */
#include "stavrik/source_file_list.h"

#include "analysis/source_file_check.h"
#include "calendar/date_keeping.h"
#include "stavrik/dialogue.h"
#include "stavrik/panel_layout.h"
#include "stavrik/ui_services.h"

namespace orvane {

namespace {

std::string PromptFor(int n) {
  return n == 1 ? "Specify source file:" : "Specify ADDITIONAL source file (return to continue):";
}

// "(1) Source file┼NAME" and, from column 66, the first record's time month first.
void ShowAcceptedFile(Console& console, int row, int n, const AcceptedSource& accepted) {
  MoveCursor(console, row, 1);
  SetColor(console, 7, 1);
  PrintText(console, "(" + std::to_string(n) + ") Source file");
  WriteText(console, row, 16, "\xC5" + accepted.entry.name, kPanelAttribute);
  const std::string& t = accepted.eventTime;
  // The record time is day first: "18/03/96 10:15:00" shows as "03/18/96 10:15", because the
  // eight-character tail drops the seconds.
  WriteText(console, row, 66, t.substr(3, 2) + "/" + t.substr(0, 2) + "/" + t.substr(6, 8),
            kPanelAttribute);
}

}  // namespace

bool GatherSourceFiles(Console& console, int* panelRow, const CalendarDate& today,
                       SourceFileList& list, std::string* earliest) {
  list.fill(SourceFileEntry{});
  earliest->clear();
  int n = 1;
  while (n <= kMaxSourceFiles) {
    std::string entry;
    if (!EditLine(console, PromptFor(n), true, n == 1 ? 1 : 2, &entry)) return false;
    // The picker pads its names to 12 characters; trailing spaces never belong to a name.
    while (!entry.empty() && entry.back() == ' ') entry.pop_back();
    // An empty answer ends the list only from the second prompt on; an empty first answer goes to
    // the check like any other.
    if (entry.empty() && n > 1) break;
    AcceptedSource accepted;
    std::string message;
    if (!CheckSourceFile(entry, list, n, today, DuplicateRule::kSameFileOrNamePrefix, &accepted,
                         &message)) {
      ClearKeyboard(console);
      MessageBox(console, message);
      // A refused answer leaves n and the panel row unchanged, so the same prompt is asked again.
      continue;
    }
    list[n - 1] = accepted.entry;
    ShowAcceptedFile(console, *panelRow, n, accepted);
    KeepEarliestDate(accepted.entry.firstDate, *earliest);
    ClearRow(console, kBelowKeyLineRow);
    ++*panelRow;
    ++n;
  }
  return true;
}

}  // namespace orvane
