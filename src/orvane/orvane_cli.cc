/*
 * Dispatches the first argument to a subcommand and hands it the remaining arguments. Help and
 * version are answered here. An unknown command or no command prints the usage on stderr with
 * status 2. The subcommands follow the same status convention: 0 on success, 1 when the work
 * itself fails, 2 for a command-line error.
 */
#include "orvane/orvane_cli.h"

#include <cstdio>

#include "generator/accounting_generator.h"
#include "orvane/dump_command.h"
#include "orvane/report_command.h"
#include "orvane/sessions_command.h"
#include "orvane/usage_command.h"
#include "platform/terminal_text.h"
#include "platform/version.h"

namespace orvane {

namespace {

const char* kUsage =
    "usage: orvane COMMAND [ARGS]\n"
    "\n"
    "Turns NetWare accounting data files into utilisation reports.\n"
    "\n"
    "Commands:\n"
    "  report [OPTIONS] SOURCE...   analyse files and write the report (orvane report --help)\n"
    "  sessions [OPTIONS] SOURCE... list every session analysed (orvane sessions --help)\n"
    "  usage --per PERIOD [OPTIONS] SOURCE...\n"
    "                               sessions, minutes and peak connections per day, hour,\n"
    "                               weekday or hour of the week (orvane usage --help)\n"
    "  dump FILE...                 list the records of files as the reader decodes them\n"
    "  generate [OPTIONS] -o FILE   write a synthetic accounting file (orvane generate --help)\n"
    "\n"
    "  --help                       show this help\n"
    "  --version                    show the version\n";

int RunGenerate(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    // --help anywhere among the arguments wins before any parsing, so "generate -o x --help"
    // prints help and writes nothing.
    if (arg == "--help" || arg == "-h") return std::fputs(GeneratorUsage().c_str(), stdout), 0;
  }
  GeneratorOptions options;
  std::string error;
  // Bad arguments give 2. A failure while writing the file gives 1.
  if (!ParseGeneratorArguments(args, &options, &error)) {
    PrintMessage(stderr, "orvane generate: " + error);
    return 2;
  }
  if (!GenerateAccountingFile(options, &error)) {
    PrintMessage(stderr, "orvane generate: " + error);
    return 1;
  }
  return 0;
}

}  // namespace

int RunOrvane(const std::vector<std::string>& args) {
  // Running with no arguments prints the usage on stderr and returns 2.
  if (args.empty()) return std::fputs(kUsage, stderr), 2;
  const std::string& command = args[0];
  // The command name is dropped, so each subcommand sees only its own arguments.
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "--help" || command == "-h" || command == "help") {
    return std::fputs(kUsage, stdout), 0;
  }
  // --version is recognised only as the first argument.
  if (command == "--version") return std::printf("orvane %s\n", kVersion), 0;
  if (command == "report") return RunReportCommand(rest);
  if (command == "sessions") return RunSessionsCommand(rest);
  if (command == "usage") return RunUsageCommand(rest);
  if (command == "dump") return RunDumpCommand(rest);
  if (command == "generate") return RunGenerate(rest);
  PrintMessage(stderr, "orvane: unknown command " + command);
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace orvane
