/*
 * Drives a real terminal through curses as the console backend. Open refuses before touching the
 * terminal when it is not interactive or is too small, then sets raw byte input and picks a colour
 * depth. Show compares the model with the copy in `shown_` and redraws only changed cells, unless
 * a resize or a return of the terminal forces a full redraw. Input bytes from getch pass through a
 * key decoder into `pendingBytes_`, which ReadKeyByte hands out one byte at a time.
 * RestoreTerminal ends curses once, guarded by the taken-over flag.
 */
#include "ui/console_curses.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "ui/console_keys.h"
#include "ui/cp437.h"
#include "ui/terminal_guard.h"

namespace orvane {

namespace {

// Esc closes every message box: after an ESC the rest of an escape sequence is waited
// for only this long (a terminal sends a sequence at once), and then ESC is the Esc key.
constexpr int kEscapeDelayMilliseconds = 20;
// Non-waiting reads poll the terminal at most once every 4 ms and otherwise report no key.
constexpr auto kPollInterval = std::chrono::milliseconds(4);
constexpr int kZoomPauseMilliseconds = 10;

// This hint is appended to the refusals that a script or pipe would meet.
const char kBatchHint[] = "; for scripts and batch runs use the command \"orvane report\"";

std::string SizeMessage(int columns, int rows) {
  return "stavrik needs a terminal of at least 80 x 25, this one is " + std::to_string(columns) +
         " x " + std::to_string(rows);
}

bool CheckInteractive(std::string* error) {
  const char* term = std::getenv("TERM");
  // TERM that is unset, empty or exactly "dumb" is refused, and so is a run where input or output
  // is not a terminal.
  if (term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0) {
    *error = std::string("stavrik needs an interactive terminal (TERM is unset or \"dumb\")") +
             kBatchHint;
    return false;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    *error =
        std::string("stavrik needs an interactive terminal on its input and output") + kBatchHint;
    return false;
  }
  return true;
}

// Checked before curses starts, so that a refusal draws nothing.
bool CheckSize(std::string* error) {
  winsize size{};
  // If the size cannot be read, or reads 0 columns, the check passes; Open checks again with
  // curses' own size once the screen exists.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return true;
  if (size.ws_col >= kMinimumTerminalColumns && size.ws_row >= kMinimumTerminalRows) return true;
  *error = SizeMessage(size.ws_col, size.ws_row);
  return false;
}

// The user's locale says what the terminal shows: true for UTF-8.
bool ChooseLocale() {
  std::setlocale(LC_ALL, "");
  // Only a codeset of exactly "UTF-8" selects Unicode output; anything else uses the ASCII and
  // line-drawing fallback.
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

ColorDepth ChooseColors() {
  const char* noColor = std::getenv("NO_COLOR");
  // A non-empty NO_COLOR or a terminal without colours stays monochrome without starting colour at
  // all.
  if ((noColor != nullptr && *noColor != '\0') || !has_colors()) return ColorDepth::kMonochrome;
  start_color();
  ColorDepth depth = ColorDepth::kMonochrome;
  // Both the colour count and the pair count must reach a depth's needs: 16 colours with 128
  // pairs, or 8 with 64. Otherwise the result is monochrome even after start_color.
  if (COLORS >= 16 && COLOR_PAIRS >= 128) {
    depth = ColorDepth::kSixteen;
  } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
    depth = ColorDepth::kEight;
  } else {
    return depth;
  }
  // Pair 0 is the terminal's default pair and is set here as white on black, which is why the loop
  // skips it.
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  const int foregrounds = depth == ColorDepth::kSixteen ? 16 : 8;
  TerminalStyle style;
  for (style.background = 0; style.background < 8; ++style.background) {
    for (style.foreground = 0; style.foreground < foregrounds; ++style.foreground) {
      const int pair = ColorPairNumber(style, depth);
      if (pair != 0) init_pair(pair, style.foreground, style.background);
    }
  }
  return depth;
}

// Writes a notice from the top left corner, broken between words to fit the width.
void ShowWrapped(const std::string& text, int width) {
  // Words are split on single spaces and a line is output when the next word would pass the width.
  // At width 40, a 38-character line cannot take a 3-letter word, since 38 + 1 + 3 = 42.
  int row = 0;
  std::string line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      mvaddnstr(row++, 0, line.c_str(), width);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  mvaddnstr(row, 0, line.c_str(), width);
}

}  // namespace

std::unique_ptr<CursesBackend> CursesBackend::Open(std::string* error) {
  // Both checks come before the terminal guard and newterm, so a refusal leaves the terminal
  // untouched.
  if (!CheckInteractive(error) || !CheckSize(error)) return nullptr;
  const bool unicode = ChooseLocale();
  GuardTerminal();
  SCREEN* terminal = newterm(nullptr, stdout, stdin);
  if (terminal == nullptr) {
    *error = std::string("stavrik cannot drive the terminal type \"") + std::getenv("TERM") + "\"" +
             kBatchHint;
    return nullptr;
  }
  set_term(terminal);
  SetTerminalTakenOver(true);
  // Curses' own view of the size is checked too; on refusal the terminal is restored and the
  // screen freed before returning.
  if (COLS < kMinimumTerminalColumns || LINES < kMinimumTerminalRows) {
    *error = SizeMessage(COLS, LINES);
    RestoreTerminal();
    delscreen(terminal);
    return nullptr;
  }
  // Raw mode delivers control keys as bytes, and nonl keeps Enter as a carriage return.
  raw();
  noecho();
  nonl();
  // Escape sequences reach the key decoder as they are sent: the terminal's description
  // of its keys is often not what it sends.
  keypad(stdscr, FALSE);
  // Eight-bit input is kept so bytes above 127 reach the decoder.
  meta(stdscr, TRUE);
  const ColorDepth depth = ChooseColors();
  return std::unique_ptr<CursesBackend>(new CursesBackend(terminal, depth, unicode));
}

CursesBackend::~CursesBackend() {
  RestoreTerminal();
  delscreen(terminal_);
}

void CursesBackend::DrawCell(int row, int column, const Cell& cell) {
  const TerminalStyle style = StyleForAttribute(cell.attribute, depth_);
  attr_t attributes = A_NORMAL;
  if (style.bold) attributes |= A_BOLD;
  if (style.reverse) attributes |= A_REVERSE;
  if (style.blink) attributes |= A_BLINK;
  const int pair = ColorPairNumber(style, depth_);
  // Without Unicode, CP437 line-drawing cells use the curses alternate character set and every
  // other cell goes through the ASCII table.
  if (!unicode_) {
    const char letter = Cp437LineDrawingLetter(cell.character);
    const chtype glyph = letter != 0 ? NCURSES_ACS(letter) : chtype(kCp437ToAscii[cell.character]);
    mvaddch(row, column, glyph | attributes | COLOR_PAIR(pair));
    return;
  }
  const wchar_t glyph[2] = {static_cast<wchar_t>(kCp437ToUnicode[cell.character]), L'\0'};
  cchar_t shown;
  setcchar(&shown, glyph, attributes, static_cast<short>(pair), nullptr);
  mvadd_wch(row, column, &shown);
}

void CursesBackend::Show(const ScreenModel& screen) {
  // The model is kept for redrawing after a resize. HandleResize passes `lastModel_` itself, and
  // that self-copy is skipped.
  if (&screen != &lastModel_) lastModel_ = screen;
  if (!TerminalTakenOver()) {
    // The program gave the terminal back for a while; the next refresh takes it again.
    SetTerminalTakenOver(true);
    fullRedraw_ = true;
  }
  // While the terminal is too small the model is still stored, but nothing is drawn over the size
  // notice.
  if (tooSmall_) return;
  for (int index = 0; index < kScreenRows * kScreenColumns; ++index) {
    // Cells equal to what `shown_` records are skipped unless a full redraw is pending.
    if (!fullRedraw_ && screen.cells[index] == shown_[index]) continue;
    DrawCell(index / kScreenColumns, index % kScreenColumns, screen.cells[index]);
    shown_[index] = screen.cells[index];
  }
  fullRedraw_ = false;
  const int cursor = screen.cursorVisible ? 1 : 0;
  // curs_set is called only on a change. HandleResize sets `cursorShown_` to -1 so the next Show
  // always sets it.
  if (cursor != cursorShown_) {
    curs_set(cursor);
    cursorShown_ = cursor;
  }
  // The model counts from 1 and curses from 0.
  move(screen.cursorRow - 1, screen.cursorColumn - 1);
  refresh();
}

void CursesBackend::HandleResize() {
  // When the window is too small, a wrapped notice replaces the picture until a later resize is
  // large enough.
  if (COLS < kMinimumTerminalColumns || LINES < kMinimumTerminalRows) {
    tooSmall_ = true;
    attrset(A_NORMAL);
    erase();
    ShowWrapped(SizeMessage(COLS, LINES) + ". Please enlarge the window.", COLS);
    refresh();
    return;
  }
  // Whatever the terminal made of the old picture, draw the whole model afresh.
  tooSmall_ = false;
  clear();
  fullRedraw_ = true;
  cursorShown_ = -1;
  Show(lastModel_);
}

// Reads one byte (or a resize) within the timeout; false when none came.
bool CursesBackend::ReadTerminal(int timeoutMilliseconds) {
  // A timeout of -1 blocks and 0 returns at once.
  timeout(timeoutMilliseconds);
  const int byte = getch();
  if (byte == ERR) return false;
  if (byte == KEY_RESIZE) {
    HandleResize();
  } else if (byte >= 0 && byte <= 0xff) {
    FeedTerminalByte(&decoder_, static_cast<uint8_t>(byte), &pendingBytes_);
  }
  return true;
}

void CursesBackend::PollTerminal(int timeoutMilliseconds) {
  if (!ReadTerminal(timeoutMilliseconds)) return;
  // After a sequence starts, each following byte has 20 ms to arrive; if none comes,
  // EndTerminalInput closes the open sequence, so a lone ESC becomes the Esc key.
  while (InSequence(decoder_)) {
    if (!ReadTerminal(kEscapeDelayMilliseconds)) EndTerminalInput(&decoder_, &pendingBytes_);
  }
}

int CursesBackend::ReadKeyByte(bool wait) {
  if (pendingBytes_.empty()) {
    if (wait) {
      while (pendingBytes_.empty()) PollTerminal(-1);
    } else {
      const auto now = std::chrono::steady_clock::now();
      if (now - lastPoll_ < kPollInterval) return -1;
      lastPoll_ = now;
      PollTerminal(0);
      if (pendingBytes_.empty()) return -1;
    }
  }
  const int byte = static_cast<unsigned char>(pendingBytes_.front());
  pendingBytes_.erase(0, 1);
  return byte;
}

void CursesBackend::Bell() { beep(); }

// Decoded bytes, the decoder's half-read key and curses' own input buffer are all discarded, so no
// fragment of an escape sequence survives.
void CursesBackend::DropPendingKeys() {
  pendingBytes_.clear();
  DropOpenKey(&decoder_);
  flushinp();
}

void CursesBackend::ZoomPause() { napms(kZoomPauseMilliseconds); }

void RestoreTerminal() {
  // The flag makes a second call do nothing, so endwin runs once per takeover.
  if (!TerminalTakenOver()) return;
  SetTerminalTakenOver(false);
  endwin();
}

}  // namespace orvane
