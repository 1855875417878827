// The parameters of one analysis, gathered by the dialogue (or the batch command's options)
// and read by the analysis pass and the report.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

inline constexpr int kMaxSourceFiles = 8;

inline constexpr const char* kPcAliasFileName = "PCALIAS.VLT";
inline constexpr const char* kUserAliasFileName = "USRALIAS.VLT";

struct SourceFileEntry {
  std::string name;       // as typed or picked, upper-cased
  std::string firstDate;  // date of the first record, mm/dd/yy
  std::string path;       // the file on disk that the name was found to mean
  // The first record's time stamp (year - 1900, month, day, hour, minute, second): the
  // sources are read in the order of these.
  std::array<uint8_t, 6> firstStamp{};
  int namedNumber = 0;  // the place under which the file was named, 1-8 (its panel line)
};

// Room for 10 entries, at most 8 used; entries not in use are empty.
using SourceFileList = std::array<SourceFileEntry, 10>;

// The form of the report file. The dialogue offers comma-separated values and plain text;
// the batch command also a JSON document and a web page.
enum class ReportFormat { kCsv, kText, kJson, kHtml };

struct ReportLayout {
  bool byUser = false;     // by user, else by PC station address
  ReportFormat format = ReportFormat::kCsv;
};

// How the events of several sources are merged: each source after the one before, leaving
// out what an earlier one already covered, or all together in time order.
enum class MergeMethod { kExclusive, kInclusive };

struct AnalysisParameters {
  SourceFileList sourceFiles;
  MergeMethod mergeMethod = MergeMethod::kExclusive;
  ReportLayout layout;
  std::string outputFile;               // the report's name as given and shown
  std::string outputPath;               // the file it is written to
  bool outputToStandardOutput = false;  // written to standard output instead
  std::string logDirectory;             // where boot.log and trace.log go; empty: the current one
  std::string aliasDirectory;           // where the alias files are read; empty: the current one
  std::string startDate;                // mm/dd/yy
  std::string endDate;                  // mm/dd/yy
  std::string runDate;                  // today, mm/dd/yy
  float totalDays = 0;
  float workingDays = 0;
  std::string primeStart;  // hh:mm
  std::string primeEnd;    // hh:mm
  std::string traceKey;    // raw address bytes, 6 per trace option
  std::string traceText;
  std::string completionUser;
  bool pcAliasFile = false;    // PCALIAS.VLT is present
  bool userAliasFile = false;  // USRALIAS.VLT is present
};

// The file of the name in the directory: the name alone for the current directory.
inline std::string PathInDirectory(const std::string& directory, std::string_view name) {
  if (directory.empty()) return std::string(name);
  return directory + (directory.back() == '/' ? "" : "/") + std::string(name);
}

}  // namespace orvane
