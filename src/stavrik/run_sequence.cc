/*
 * Carries the interactive program from start to exit. RunStavrik checks the installation
 * directory, takes over the terminal, builds a RunContext and runs RunSequence, then gives the
 * terminal back before printing the farewell lines. RunSequence runs the start-up checks and then,
 * in order, the dialogue, the pass, the period adjustment, the report and the completion message.
 * Every step works on the one AnalysisRun in the RunContext, and each problem is shown in an Esc
 * box.
 */
#include "stavrik/run_sequence.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "analysis/after_pass.h"
#include "analysis/analysis_pass.h"
#include "frontend/pass_warnings.h"
#include "platform/dos_services.h"
#include "platform/network_message.h"
#include "platform/program_directory.h"
#include "platform/terminal_text.h"
#include "report/report_writer.h"
#include "stavrik/dialogue.h"
#include "stavrik/panel_layout.h"
#include "stavrik/progress_panel.h"
#include "stavrik/startup_checks.h"
#include "stavrik/ui_services.h"
#include "ui/console_curses.h"

namespace orvane {

namespace {

constexpr size_t kLongestMessage = 60;

// A problem the run goes on from (or ends after), in an Esc box of at most 60 characters.
void ShowProblem(Console& console, const std::string& message) {
  ClearKeyboard(console);
  // Keys typed ahead are dropped first, and a longer message is cut to 60 characters.
  MessageBox(console, std::string_view(message).substr(0, kLongestMessage));
}

bool ConfirmParameters(Dialogue& dialogue) {
  Console& console = dialogue.console;
  ClearKeyboard(console);
  if (YesNoBox(console, kPromptRow, "All parameters entered correctly")) return true;
  // On No, the panel rows from the first one to the dialogue's current row, capped at the last
  // panel row, are cleared and the title redrawn, so the next cycle starts on a clean panel.
  for (int row = kFirstPanelRow; row <= dialogue.panelRow && row <= kLastPanelRow; ++row) {
    ClearRow(console, row);
  }
  DrawTitleScreen(console);
  ClearKeyboard(console);
  return false;
}

// Dialogue cycles until the parameters are confirmed; false when the user pressed End.
bool GatherParameters(RunContext& run) {
  // A single Dialogue object, and the same run.analysis, serve every cycle.
  Dialogue dialogue{run.console,
                    run.analysis,
                    run.commandWords,
                    NetWareAttached(run.settings),
                    run.today,
                    kFirstPanelRow,
                    ""};
  do {
    if (!RunDialogueCycle(dialogue)) return false;
  } while (!ConfirmParameters(dialogue));
  return true;
}

// Warnings that ask nothing: written below the key line (out of the way of the boxes that
// follow and their shadows), where they stay to the end of the run, in the colours of the
// "Output is saved in" line.
void NoteWarnings(Console& console, const std::vector<std::string>& warnings) {
  int row = kFirstWarningRow;
  for (const std::string& warning : warnings) {
    if (row > kLastWarningRow) break;
    std::string text = "Warning: " + warning;
    // Each warning is padded or cut to the screen width so it overwrites the whole row; warnings
    // past the last warning row are dropped.
    text.resize(kScreenColumns, ' ');
    WriteText(console, row++, 1, text, kPanelAttribute);
  }
}

// The pass; false when a side log could not be opened (the message was shown).
bool Analyse(RunContext& run) {
  AnalysisRun& analysis = run.analysis;
  ResetTable(analysis.table, analysis.store, analysis.parameters.layout.byUser);
  ProgressPanel panel(run.console);
  const PassReport pass = AnalyseSourceFiles(panel, analysis, run.timeOfDay());
  // A side log that cannot be opened ends the run with no report.
  if (pass.outcome == PassOutcome::kBootLogFailed) {
    ShowProblem(run.console, "Couldn't open boot.log file for writing");
    return false;
  }
  if (pass.outcome == PassOutcome::kTraceLogFailed) {
    ShowProblem(run.console, "Couldn't open trace.log file for writing");
    return false;
  }
  // Each warning from the pass needs Esc in its own box; the PassWarnings ones are only written
  // under the key line, after all the boxes.
  for (const std::string& warning : pass.warnings) ShowProblem(run.console, warning);
  NoteWarnings(run.console, PassWarnings(analysis));
  return true;
}

void OfferPeriodAdjustment(RunContext& run) {
  Console& console = run.console;
  AnalysisRun& analysis = run.analysis;
  // MoveStartToFirstData runs whatever the answer; DataDays is read after it and used only on Yes.
  MoveStartToFirstData(analysis);
  const float dataDays = DataDays(analysis);
  ClearRow(console, kPromptRow);
  ClearKeyboard(console);
  if (YesNoBox(console, kPromptRow, "Do you want periods adjusted to match data analysed")) {
    AdjustPeriodToData(analysis, dataDays);
    MoveCursor(console, kNoteRow, 1);
    ClearToEndOfLine(console);
    PrintText(console, AdjustmentText(analysis.parameters));
  }
  ClearRow(console, kPromptRow);
}

// The report; false when it could not be written (the message was shown).
bool Report(RunContext& run) {
  AnalysisRun& analysis = run.analysis;
  // The deciles must be counted before the report reads them through the inputs' pointer.
  CountDeciles(analysis);
  ProgressPanel panel(run.console);
  const ReportInputs inputs{&analysis.parameters, analysis.latestEventDate, &analysis.table,
                            &analysis.deciles,    &analysis.bands,          &panel};
  std::string error, warning;
  // On failure the box names only the output file; a warning from a successful write gets its own
  // box.
  if (!WriteReport(inputs, &error, &warning)) {
    ShowProblem(run.console, "Report could not be written: " + analysis.parameters.outputFile);
    return false;
  }
  if (!warning.empty()) ShowProblem(run.console, warning);
  return true;
}

void Finish(RunContext& run) {
  Console& console = run.console;
  const AnalysisParameters& p = run.analysis.parameters;
  if (!p.completionUser.empty()) {
    ClearRow(console, kPromptRow);
    // The screen is flushed before the send, so the cleared prompt row is shown while
    // SendCompletionMessage runs.
    FlushScreen(console, true);
    const SendResult sent = SendCompletionMessage(p.completionUser, SendTimeLimit());
    if (sent.outcome != SendOutcome::kSent) {
      ShowProblem(console, "Completion message not sent: " + SendProblem(sent));
    }
  }
  ClearRow(console, kKeyLineRow);
  MoveCursor(console, kKeyLineRow, 1);
  PrintText(console, "Output is saved in " + p.outputFile);
}

}  // namespace

void ExitProgram(Console& console, ExtendedStore& store) {
  HitAnyKeyBox(console, 16);
  FreeStore(store);
  SetColor(console, 7, 0);
  ClearScreen(console);
  FlushScreen(console, true);
}

int RunSequence(RunContext& run) {
  Console& console = run.console;
  AnalysisRun& analysis = run.analysis;
  analysis.store.present = run.settings.storePresent;
  analysis.store.freeKilobytes = run.settings.freeKilobytes;
  // A refused check returns 0 with neither the title nor the exit box; lines left in run.farewell
  // are printed later by RunStavrik.
  if (!CheckCpuClass(console, ProcessorClass(run.settings))) return 0;
  if (!CheckExtendedMemory(console, analysis.store, &run.farewell)) return 0;
  DrawTitleScreen(console);
  // Each step runs only if the one before it succeeded, yet every path reaches ExitProgram.
  if (GatherParameters(run) && Analyse(run)) {
    OfferPeriodAdjustment(run);
    if (Report(run)) Finish(run);
  }
  ExitProgram(console, analysis.store);
  return 0;
}

int RunStavrik(const Settings& settings, std::string_view commandTail) {
  std::string programDirectory;
  // When the directory cannot be found it is left empty and checked like any other.
  if (!RunningProgramDirectory(&programDirectory)) programDirectory.clear();
  if (!CheckInstallationDirectory(programDirectory)) {
    std::printf("%s\n", kNotInstallationDirectory);
    return 0;
  }
  std::string error;
  std::unique_ptr<CursesBackend> terminal = OpenCursesBackend(&error);
  if (terminal == nullptr) {
    PrintMessage(stderr, error);
    return 1;
  }
  Console console;
  console.backend = terminal.get();
  console.programDirectory = programDirectory;
  RunContext run{console,
                 settings,
                 SplitCommandLine(commandTail),
                 [&settings] { return Today(settings); },
                 TimeOfDayText,
                 {},
                 {}};
  const int status = RunSequence(run);
  FlushScreen(console, true);
  // The farewell lines are printed only after the backend is destroyed.
  terminal.reset();
  for (const std::string& line : run.farewell) std::printf("%s\n", line.c_str());
  return status;
}

}  // namespace orvane
