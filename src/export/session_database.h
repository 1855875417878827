// `orvane sessions --format sqlite`: the run as an SQLite database, for questions the report
// does not answer. Tables:
//   sessions  every session in the order it closed (id), with the columns of the listing;
//             login and logout as local times "yyyy-mm-ddThh:mm:ss", source the number of
//             the source file (sources.number)
//   entities  the report's rows: key, alias, minutes and utilisation (null for n/a)
//   boots     the server boot and down records read, as boot.log lists them
//   sources   the source files in the order analysed
//   run       one row of the run's parameters and counts
// with indexes on sessions by entity and login, by login, by station and by user. The file
// is written in one transaction into a temporary beside the target, the sessions inserted
// many rows a statement, the indexes made after the inserts, and put in place whole only
// when complete.
#pragma once

#include <sqlite3.h>

#include <array>
#include <string>
#include <vector>

#include "analysis/analysis_run.h"
#include "analysis/session_log.h"
#include "export/entity_names.h"
#include "export/local_time.h"
#include "platform/temporary_file.h"

namespace orvane {

class SessionDatabase : public SessionSink {
 public:
  ~SessionDatabase() override;

  // Creates the database for the run in a temporary file beside path. False (error set)
  // when it cannot.
  bool Open(const std::string& path, const AnalysisParameters& parameters, std::string* error);
  void SessionEnded(const LoggedSession& session) override;
  void ServerRecordRead(const ServerRecord& record) override;

  // After the pass: adds the entities with their report figures, the sources and the run,
  // makes the indexes, commits and puts the file in place of path. False (error set, the
  // target untouched) when any step failed, also an insert during the pass.
  bool Finish(AnalysisRun& run, EntityNames& names, std::string* error);

 private:
  // A session waiting for the next insert of many rows, its texts as they are bound.
  struct SessionRow {
    const std::string* entity = nullptr;
    char station[12], user[8], login[kLocalTimeLength], logout[kLocalTimeLength];
    int32_t minutes = 0, primeMinutes = 0;
    SessionClose closedBy = SessionClose::kStillOpen;
    int source = 0;
  };
  // Rows a statement inserts at once: one step of the engine for many sessions.
  static constexpr int kRowsPerInsert = 64;

  static constexpr int kSessionColumns = 9;

  static void BindSessionRow(sqlite3_stmt* statement, int first, const SessionRow& row);
  void InsertWaitingRows();
  void FinalizeInserts();
  bool Execute(const char* sql);
  bool Prepare(const char* sql, sqlite3_stmt** statement);
  void Step(sqlite3_stmt* statement);
  void Fail(const char* what);
  void Close();

  std::string path_;
  bool byUser_ = false;
  TemporaryFile temporary_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insertSession_ = nullptr;   // one row
  sqlite3_stmt* insertSessions_ = nullptr;  // kRowsPerInsert rows
  std::array<SessionRow, kRowsPerInsert> waiting_;
  int waitingCount_ = 0;
  sqlite3_stmt* insertBoot_ = nullptr;
  std::vector<std::string> entityKeys_;  // by entry: the key text
  std::string error_;                   // the first failure
};

}  // namespace orvane
