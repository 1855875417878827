// For the tests of the interactive program: a scratch directory made current, accounting
// files generated into it, and a console whose keys come from a script and whose every
// shown picture is kept.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

#include "generator/accounting_generator.h"
#include "support/recording_backend.h"
#include "ui/console.h"

namespace orvane {

// Keys for the questions and boxes, which wait for them, kept apart from keys pressed
// while the analysis runs, which only its progress display looks for.
struct ScriptedKeys : RecordingBackend {
  void TypeDuringPass(std::string_view bytes) {
    for (char c : bytes) passKeys.push_back(static_cast<unsigned char>(c));
  }
  int ReadKeyByte(bool wait) override {
    if (wait) return RecordingBackend::ReadKeyByte(true);
    if (passKeys.empty()) return -1;
    const int key = passKeys.front();
    passKeys.pop_front();
    return key;
  }
  std::deque<int> passKeys;
};

struct AppFixture : ::testing::Test {
  AppFixture() {
    previous = std::filesystem::current_path();
    // Short, so that picked names with their directory stay within 64 characters.
    static int count = 0;
    dir = std::filesystem::temp_directory_path() /
          ("stv" + std::to_string(::getpid()) + "." + std::to_string(++count));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    console.backend = &keys;
  }
  ~AppFixture() override {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
  }

  // A month of sessions of a few stations from the start date (mm/dd/yy).
  void Generate(const std::string& name, const std::string& start = "03/04/96", int days = 28,
                int stations = 6) {
    GeneratorOptions options;
    options.output = name;
    options.startDate = start;
    options.days = days;
    options.stations = stations;
    std::string error;
    ASSERT_TRUE(GenerateAccountingFile(options, &error)) << error;
  }
  void WriteFile(const std::string& name, const std::string& content) {
    std::ofstream(dir / name, std::ios::binary) << content;
  }
  // The extended key with its scan code: F1 59, F2 60, End 79.
  static std::string Extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

  // Whether any picture shown so far had the text on the row from the column.
  bool WasShown(int row, int column, const std::string& text) const {
    for (const ScreenModel& picture : keys.shown) {
      if (RowText(picture, row, column, static_cast<int>(text.size())) == text) return true;
    }
    return false;
  }
  bool WasShownOnRow(int row, const std::string& text) const {
    for (const ScreenModel& picture : keys.shown) {
      if (RowText(picture, row).find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::string Row(int row, int column = 1, int length = kScreenColumns) const {
    return RowText(console.screen, row, column, length);
  }
  uint8_t AttributeAt(int row, int column) const {
    return console.screen.At(row, column).attribute;
  }

  std::filesystem::path previous, dir;
  ScriptedKeys keys;
  Console console;
};

}  // namespace orvane
