/*
 * Runs one cycle of the parameter screen. It re-reads the trace option, empties the entity table
 * and notes which alias files are present. It then collects the source files and asks, in a fixed
 * order, for merge method, report layout and format, output file, start and end dates, working
 * days and prime time, plus the completion user when attached to NetWare. Each accepted answer
 * writes a line of the summary panel at Dialogue::panelRow and moves it down. The order matters:
 * the default output name depends on the layout, the end date is checked against the start date,
 * and working days are checked against the total days. A false return from any prompt ends the
 * cycle at once through the short-circuit chain in RunDialogueCycle.
 */
#include "stavrik/dialogue.h"

#include "analysis/source_file_check.h"
#include "frontend/output_name.h"
#include "frontend/parameter_rules.h"
#include "frontend/run_files.h"
#include "platform/dos_path.h"
#include "platform/file_services.h"
#include "platform/number_text.h"
#include "platform/settings.h"
#include "records/event_format.h"
#include "report/alias_file.h"
#include "stavrik/source_file_list.h"
#include "stavrik/ui_services.h"

namespace orvane {

namespace {

// Every prompt goes through EditLine with a help topic number; a false result is the End key, and
// every caller passes it straight up so the cycle stops.
bool Ask(Dialogue& d, const std::string& prompt, int helpTopic, std::string* answer) {
  return EditLine(d.console, prompt, false, helpTopic, answer);
}

// Refusals stop the loop until the message box is dismissed; the tests type an Esc after each
// refused answer.
void Refuse(Dialogue& d, std::string_view message) {
  ClearKeyboard(d.console);
  MessageBox(d.console, message);
}

// Checks the alias directory afresh each cycle and stores both flags in the parameters;
// RunAliasFileName later picks between them by layout. The flags are written before any question,
// so they reflect the files present when the cycle starts.
void NoteAliasFiles(Dialogue& d) {
  AnalysisParameters& p = d.run.parameters;
  const bool pc = !FindAliasFile(p.aliasDirectory, kPcAliasFileName).empty();
  const bool user = !FindAliasFile(p.aliasDirectory, kUserAliasFileName).empty();
  p.pcAliasFile = pc;
  p.userAliasFile = user;
  WritePanelLine(d, std::string("    Alias files\xC5") +
                        (pc ? "PC Alias file, " : "No PC Alias file, ") +
                        (user ? "User Alias file." : "No User Alias file."));
  // The first key line of the cycle clears row 22 in the attribute of its first cell.
  MoveCursor(d.console, kKeyLineRow, 1);
  // Colour 7 on 1, the panel colours, so that row 22 is first cleared in those colours.
  SetColor(d.console, 7, 1);
  PrintText(d.console, " ");
}

// A choice by its letter, until the answer names one; an empty answer is the default.
template <typename Value>
bool AskChoice(Dialogue& d, const std::string& prompt, int helpTopic, const ChoiceRule<Value>& rule,
               Value* value) {
  // refusal holds the reason given by ReadChoice, shown by Refuse before the question is asked
  // again.
  std::string answer, refusal;
  while (true) {
    if (!Ask(d, prompt, helpTopic, &answer)) return false;
    // The comma expression stores the rule's default and then returns true, so an empty answer is
    // never checked by ReadChoice.
    if (answer.empty()) return *value = DefaultChoice(rule), true;
    if (ReadChoice(Reading::kDialogue, rule, answer, value, &refusal)) return true;
    Refuse(d, refusal);
  }
}

bool AskMergeMethod(Dialogue& d) {
  AnalysisParameters& p = d.run.parameters;
  // The merge question is only asked with a second source file. Otherwise mergeMethod keeps its
  // value from the cycle before and no panel line is written, as the trace-option test checks.
  if (p.sourceFiles[1].name.empty()) return true;
  if (!AskChoice(d, "Data merge method I (inclusive) or E (exclusive) [E]: ", 3, kMergeRule,
                 &p.mergeMethod)) {
    return false;
  }
  WritePanelLine(d, std::string("  Data merge by\xC5") + (p.mergeMethod == MergeMethod::kInclusive
                                                              ? "Including all data"
                                                              : "Excluding intersecting data"));
  return true;
}

bool AskOutputFormats(Dialogue& d) {
  ReportLayout& layout = d.run.parameters.layout;
  // Both questions go through the same short-circuit: format is asked only after layout is
  // accepted. Layout must come before AskOutputFile, whose default name depends on it.
  if (!AskChoice(d, "Output format: U=by user P=by PC [by PC]: ", 4, kLayoutRule, &layout.byUser) ||
      !AskChoice(d, "Output format: P=plain text C=csv [csv]: ", 12, kFormatRule,
                 &layout.format)) {
    return false;
  }
  WritePanelLine(d, std::string(" Output formats\xC5") +
                        (layout.byUser ? "By user, " : "By PC station addr, ") +
                        (layout.format == ReportFormat::kText ? "plain text. " : "CSV text. "));
  return true;
}

// Finds the file the report's name means; false when it is one of the run's own files or
// cannot be written. The test opens it without emptying it: an older report stays until
// replaced.
bool FindReportFile(AnalysisParameters& p) {
  // A name that does not exist yet can still resolve to a path. Only a failed resolution with an
  // empty path is refused here.
  if (!ResolveDosPath(p.outputFile, &p.outputPath) && p.outputPath.empty()) return false;
  // The run's own files are refused the same way as an unwritable path, for example the source
  // A.DAT, BOOT.LOG, trace.log or pcalias.vlt in the tests.
  return !IsRunOwnFile(p.outputPath, RunOwnFiles(p)) &&
         CheckOutputFile(p.outputPath) == OutputFileCheck::kWritable;
}

bool AskOutputFile(Dialogue& d) {
  AnalysisParameters& p = d.run.parameters;
  while (true) {
    // Recomputed on each attempt from the layout chosen just before; with by user and plain text
    // it is USER.TXT in the tests.
    const std::string defaultName = DefaultOutputFile(p.layout);
    std::string answer;
    if (!Ask(d, "Give output file for results [" + defaultName + "]: ", 5, &answer)) return false;
    // DosOutputName shortens the last name component, for example "averyverylongname.txt" becomes
    // "averyver.txt", "report.text" becomes "report.tex" and "reports\march-report.csv" becomes
    // "reports\march-re.csv".
    p.outputFile = answer.empty() ? defaultName : DosOutputName(answer);
    if (FindReportFile(p)) break;
    Refuse(d, kCannotOpenOutput);
  }
  // Clears the prompt row before the panel line is written.
  MoveCursor(d.console, kPromptRow, 1);
  ClearToEndOfLine(d.console);
  WritePanelLine(d, "    Output file\xC5" + p.outputFile);
  return true;
}

bool AskStartDate(Dialogue& d) {
  AnalysisParameters& p = d.run.parameters;
  std::string answer, refusal;
  while (true) {
    if (!Ask(d, "Give start date (mm/dd/yy) [" + d.defaultStartDate + "]: ", 6, &answer)) {
      return false;
    }
    // The default is the earliest first-record date that GatherSourceFiles found among the source
    // files.
    if (answer.empty()) answer = d.defaultStartDate;
    // today() is asked at each attempt; ReadStartDate refuses invalid dates and dates after today.
    if (ReadStartDate(Reading::kDialogue, answer, d.today(), &p.startDate, &refusal)) break;
    Refuse(d, refusal);
    // Unlike the choice questions, a refused date also beeps, so three refused dates ring the bell
    // three times.
    Beep(d.console);
  }
  // latestEventDate starts as the start date written day first: "03/04/96" becomes "04/03/96".
  d.run.latestEventDate = DayFirst(p.startDate);
  return true;
}

bool AskEndDate(Dialogue& d) {
  AnalysisParameters& p = d.run.parameters;
  std::string answer, refusal;
  while (true) {
    // runDate is both the default answer and the stored run date, and it is recomputed from
    // today() at each attempt.
    p.runDate = ShortDateText(d.today());
    if (!Ask(d, "Give end date (mm/dd/yy) [" + p.runDate + "]: ", 7, &answer)) return false;
    if (answer.empty()) answer = p.runDate;
    // ReadEndDate refuses an end date earlier than p.startDate, so AskStartDate must run first.
    if (ReadEndDate(Reading::kDialogue, p.startDate, answer, &p.endDate, &refusal)) break;
    Refuse(d, refusal);
    Beep(d.console);
  }
  // Counts both ends of the period: 03/04/96 to 03/29/96 gives 26.
  p.totalDays = PeriodDays(p.startDate, p.endDate);
  // The working days finish this row.
  WriteText(d.console, d.panelRow, 1,
            "         Period\xC5" + p.startDate + " to " + p.endDate + " =" +
                NumberText(p.totalDays) + " total day(s)",
            kPanelAttribute);
  return true;
}

bool AskWorkingDays(Dialogue& d) {
  AnalysisParameters& p = d.run.parameters;
  float value = 0;
  while (true) {
    // The default starts from the previous value and is passed to WorkingDays with the period; for
    // 03/04/96 to 03/29/96 the test expects 20.
    float defaultDays = p.workingDays;
    WorkingDays(p.totalDays, p.startDate, &defaultDays);
    std::string answer, refusal;
    if (!Ask(d, "Working days in period specified [" + NumberText(defaultDays) + "]: ", 8,
             &answer)) {
      return false;
    }
    if (answer.empty()) {
      value = defaultDays;
      // A default above the period's total is not taken; it falls through to the refusal and the
      // question is asked again.
      if (value <= p.totalDays) break;
    } else if (ReadWorkingDays(Reading::kDialogue, answer, p.totalDays, &value, &refusal)) {
      break;
    }
    // Both cases show the same fixed message, not the refusal text from ReadWorkingDays.
    Refuse(d, kWorkingDaysRefusal);
  }
  p.workingDays = value;
  // Column 57 is on the period row that AskEndDate left unfinished, so that row ends with the
  // working days.
  MoveCursor(d.console, d.panelRow, 57);
  SetColor(d.console, 7, 1);
  PrintText(d.console, PlainNumber(value) + "working day(s)");
  ClearRow(d.console, kBelowKeyLineRow);
  // The panel row moves on only here, after the period line and the working days share one row.
  ++d.panelRow;
  return true;
}

bool AskTimeOfDay(Dialogue& d, const std::string& prompt, int helpTopic, const char* defaultTime,
                  std::string* time) {
  std::string answer, refusal;
  while (true) {
    if (!Ask(d, prompt, helpTopic, &answer)) return false;
    // An empty answer takes the default without checking it; typed times such as "8:00" must pass
    // ReadTimeOfDay.
    if (answer.empty()) return *time = defaultTime, true;
    if (ReadTimeOfDay(Reading::kDialogue, answer, time, &refusal)) return true;
    Refuse(d, refusal);
  }
}

bool AskPrimeTime(Dialogue& d) {
  AnalysisParameters& p = d.run.parameters;
  // The END question is asked only after START is accepted, and the panel line is written only
  // when both are.
  if (!AskTimeOfDay(
          d, "START of normal working day (hh:mm) [" + std::string(kDefaultPrimeStart) + "]: ", 9,
          kDefaultPrimeStart, &p.primeStart) ||
      !AskTimeOfDay(
          d, "END of normal working day (hh:mm) [" + std::string(kDefaultPrimeEnd) + "]: ", 10,
          kDefaultPrimeEnd, &p.primeEnd)) {
    return false;
  }
  WritePanelLine(
      d, "     Prime time\xC5" + p.primeStart + " to " + p.primeEnd + " (Monday to Friday)");
  return true;
}

// Plain console input: no help, no End key.
void AskCompletionUser(Dialogue& d) {
  // When not attached, completionUser keeps whatever the previous cycle stored.
  if (!d.netWareAttached) return;
  const std::string prompt = "Give (optional) user to send completion message to: ";
  MoveCursor(d.console, kPromptRow, 1);
  SetCursorVisible(d.console, true);
  PrintText(d.console, prompt);
  // The input length is capped at 79 minus the prompt length, so prompt and answer stay within the
  // row.
  const std::string answer = ReadConsoleLine(d.console, 79 - static_cast<int>(prompt.size()));
  SetCursorVisible(d.console, false);
  MoveCursor(d.console, kNoteRow, 1);
  ClearToEndOfLine(d.console);
  AnalysisParameters& p = d.run.parameters;
  // The raw answer is stored first, so an empty answer clears any earlier name and writes no panel
  // line.
  p.completionUser = answer;
  if (answer.empty()) return;
  // CompletionUserName upper-cases the answer and drops trailing spaces but keeps leading ones: "
  // fred x  " becomes " FRED X".
  p.completionUser = CompletionUserName(answer);
  WritePanelLine(d, "Completion tell\xC5" + p.completionUser);
}

// The panel line "Tracing address" on row 16 for each "/P" word.
void ShowTraceOption(Dialogue& d) {
  // Every word with a trace address writes the same row, so the last one is what stays on screen.
  for (const std::string& word : d.commandWords) {
    const std::string address = TraceAddressOf(word);
    if (address.empty()) continue;
    WriteText(d.console, kTraceRow, 1, "Tracing address\xC5" + address + " to TRACE.log",
              kPanelAttribute);
  }
}

}  // namespace

void WritePanelLine(Dialogue& d, std::string_view text) {
  WriteText(d.console, d.panelRow, 1, text, kPanelAttribute);
  ++d.panelRow;
}

bool RunDialogueCycle(Dialogue& d) {
  AnalysisRun& run = d.run;
  // Read again each cycle from the command words, so a trace line blanked by a redrawn title
  // screen is shown again.
  ReadTraceOption(d.commandWords, run.parameters);
  ShowTraceOption(d);
  // The table is reset with the byUser value still held from the cycle before, or the initial
  // value, because layout is asked later in this cycle.
  ResetTable(run.table, run.store, run.parameters.layout.byUser);
  // The panel is rewritten from row 4 every cycle; the alias files line takes that row.
  d.panelRow = kFirstPanelRow;
  NoteAliasFiles(d);
  // Lists the source files on the rows after the alias line, advancing panelRow, and sets
  // defaultStartDate for AskStartDate.
  if (!GatherSourceFiles(d.console, &d.panelRow, d.today(), run.parameters.sourceFiles,
                         &d.defaultStartDate)) {
    return false;
  }
  if (!AskMergeMethod(d) || !AskOutputFormats(d) || !AskOutputFile(d) || !AskStartDate(d) ||
      !AskEndDate(d) || !AskWorkingDays(d) || !AskPrimeTime(d)) {
    return false;
  }
  // Cannot end the cycle: it has no End key, so the cycle succeeds once prime time is accepted.
  AskCompletionUser(d);
  return true;
}

}  // namespace orvane
