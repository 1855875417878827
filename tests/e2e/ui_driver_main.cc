// A small program that puts the console on a real terminal, for the terminal test
// (ui_terminal_test.sh): it draws a framed window, a panel label with its cross and
// coloured texts, then names every key it receives until q is pressed.
//   ui_driver          the screen and the key names
//   ui_driver edit     a source file question with F1 help and the F2 data file list
// With UI_DRIVER_PIDFILE set it writes its process id there once the screen is drawn.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "ui/console.h"
#include "ui/console_curses.h"
#include "ui/line_editor.h"
#include "ui/window.h"

namespace orvane {
namespace {

std::string KeyName(const std::string& key) {
  if (key.size() == 2 && key[0] == '\0') {
    switch (static_cast<unsigned char>(key[1])) {
      case 59:
        return "F1";
      case 60:
        return "F2";
      case 79:
        return "End";
      case 72:
        return "Up";
      case 80:
        return "Down";
      case 75:
        return "Left";
      case 77:
        return "Right";
      default:
        return "Ext" + std::to_string(static_cast<unsigned char>(key[1]));
    }
  }
  const auto code = static_cast<unsigned char>(key[0]);
  if (code == 27) return "Esc";
  if (code == 13) return "Enter";
  if (code == 8) return "Backspace";
  if (code < 32 || code >= 127) return "Code" + std::to_string(code);
  return key;
}

void DrawScreen(Console& console) {
  SetColor(console, 7, 1);
  ClearScreen(console);
  WriteText(console, 2, 30, "Orvane terminal check", ColorAttribute(14, 1));
  WriteText(console, 4, 1, "    Alias files\xc5No PC Alias file, No User Alias file.", 0x17);
  OpenWindow(console, 6, 20, 5, 40, ColorAttribute(14, 1), 2, 2, 1);
  WriteText(console, 8, 28, "Framed window \xda\xc4\xc2\xc4\xbf \xdb\xb1", ColorAttribute(14, 1));
  WriteText(console, 13, 1, "RED ON WHITE", ColorAttribute(4, 7));
  WriteText(console, 13, 20, "BLINKING", ColorAttribute(20, 1));
  WriteText(console, 22, 1, "Keys:", 0x17);
}

void WritePid() {
  if (const char* file = std::getenv("UI_DRIVER_PIDFILE")) std::ofstream(file) << getpid() << "\n";
}

int ShowKeys(Console& console) {
  std::string history;
  while (true) {
    FlushScreen(console, true);
    const std::string key = ReadKey(console);
    if (key == "q") return 0;
    history += " " + KeyName(key);
    if (history.size() > 70) history.erase(0, history.size() - 70);
    WriteText(console, 22, 7, history, 0x17);
  }
}

int AskSourceFile(Console& console) {
  std::string answer;
  const bool answered = EditLine(console, "Specify source file:", true, 1, &answer);
  WriteText(console, 24, 1, answered ? "Answer: [" + answer + "]" : "Left by End", 0x17);
  FlushScreen(console, true);
  ReadKey(console);
  return 0;
}

int Run(int argc, char** argv) {
  std::string error;
  auto backend = OpenCursesBackend(&error);
  if (!backend) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  Console console;
  console.backend = backend.get();
  DrawScreen(console);
  FlushScreen(console, true);
  WritePid();
  const bool edit = argc > 1 && std::string(argv[1]) == "edit";
  const int status = edit ? AskSourceFile(console) : ShowKeys(console);
  backend.reset();
  std::printf("driver finished\n");
  return status;
}

}  // namespace
}  // namespace orvane

int main(int argc, char** argv) { return orvane::Run(argc, argv); }
