/*
 * Writes the sessions and server boot and down records of a pass into an SQLite database built in
 * a temporary file beside the target. Open creates the temporary, opens one transaction, makes the
 * tables and prepares three insert statements. SessionEnded gathers sessions into a fixed batch
 * and inserts a full batch with one statement, while ServerRecordRead inserts each record at once.
 * Finish flushes the batch, adds the entities, sources and run, builds the indexes, commits, syncs
 * and publishes the file. Only the first failure is kept in error_, and Execute, Prepare and Step
 * skip their work once it is set.
 */
#include "export/session_database.h"

#include <unistd.h>

#include "export/local_time.h"
#include "export/text_fields.h"
#include "calendar/calendar.h"
#include "records/event_format.h"
#include "records/record_reader.h"
#include "report/report_figures.h"

namespace orvane {

namespace {

// sqlite3_exec runs these statements one after another; the indexes are kept apart so they are
// built once, after all rows are in, rather than updated on every insert.
constexpr const char* kSchema =
    "CREATE TABLE run (by TEXT, start_date TEXT, end_date TEXT, period_end TEXT,"
    " run_date TEXT, total_days REAL, working_days REAL, prime_start TEXT, prime_end TEXT,"
    " merge TEXT, records_analysed INTEGER, records_matched INTEGER);"
    "CREATE TABLE sources (number INTEGER PRIMARY KEY, name TEXT, first_date TEXT);"
    "CREATE TABLE entities (entity TEXT PRIMARY KEY, alias TEXT, total_minutes INTEGER,"
    " total_percent REAL, prime_minutes INTEGER, prime_percent REAL);"
    "CREATE TABLE sessions (id INTEGER PRIMARY KEY, entity TEXT, station TEXT, user TEXT,"
    " login TEXT, logout TEXT, minutes INTEGER, prime_minutes INTEGER, closed_by TEXT,"
    " source INTEGER);"
    "CREATE TABLE boots (id INTEGER PRIMARY KEY, server TEXT, event TEXT, at TEXT,"
    " logged TEXT, source INTEGER);";

constexpr const char* kIndexes =
    "CREATE INDEX sessions_by_entity ON sessions (entity, login);"
    "CREATE INDEX sessions_by_login ON sessions (login);"
    "CREATE INDEX sessions_by_station ON sessions (station);"
    "CREATE INDEX sessions_by_user ON sessions (user);";

// The directory part with its slash, so the temporary lands beside the target: "out/run.db" gives
// "out/", a bare "run.db" gives "".
std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// SQLITE_TRANSIENT makes SQLite copy the text, so a temporary such as a substr or an alias may be
// gone before the statement steps.
void BindText(sqlite3_stmt* statement, int column, std::string_view text) {
  sqlite3_bind_text(statement, column, text.data(), static_cast<int>(text.size()),
                    SQLITE_TRANSIENT);
}

// NULL when RowUtilisation gives no percentage, which is the "n/a" of the entities table.
void BindPercent(sqlite3_stmt* statement, int column, int32_t minutes, float periodMinutes) {
  float percentage = 0;
  if (RowUtilisation(minutes, periodMinutes, &percentage)) {
    sqlite3_bind_double(statement, column, ShortestDecimal(percentage));
  } else {
    sqlite3_bind_null(statement, column);
  }
}

// An insert of count sessions, their columns bound by position.
std::string SessionInsert(int count) {
  // For a count of 2 this gives two groups of nine placeholders, numbered left to right, so row i
  // starts at parameter 1 + i * kSessionColumns; id is left out and INTEGER PRIMARY KEY numbers
  // rows in insert order.
  std::string sql =
      "INSERT INTO sessions (entity, station, user, login, logout, minutes, prime_minutes,"
      " closed_by, source) VALUES ";
  for (int i = 0; i < count; ++i) sql += i == 0 ? "(?,?,?,?,?,?,?,?,?)" : ",(?,?,?,?,?,?,?,?,?)";
  return sql;
}

// A server record's time as local time (an hour 24 or a minute or second 60 carried), or
// false when its date is none of the calendar's or a field is beyond that.
bool StampTime(const std::array<uint8_t, 6>& t, char* text) {
  // The record's year counts from 1900.
  const int year = 1900 + t[kYear];
  if (WeekdayOf(t[kDay], t[kMonth], year) == kInvalidWeekday || t[kHour] > 24 ||
      t[kMinute] > 60 || t[kSecond] > 60) {
    return false;
  }
  // Hours and minutes are added as minutes, so an hour of 24 on day D becomes minute 0 of day D +
  // 1.
  const int64_t day = DayNumber(t[kDay], t[kMonth], year);
  PutLocalTime(text, day * 1440 + t[kHour] * 60 + t[kMinute], t[kSecond]);
  return true;
}

}  // namespace

// Releases the statements, connection and temporary when Finish did not run, leaving the target as
// it was.
SessionDatabase::~SessionDatabase() { Close(); }

// The message reads "<what> <path>: <reason>"; with no connection there is no SQLite message to
// ask for.
void SessionDatabase::Fail(const char* what) {
  if (!error_.empty()) return;
  error_ = std::string(what) + " " + path_ + ": " +
           (db_ != nullptr ? sqlite3_errmsg(db_) : "cannot open the database");
}

// Returns false without running once a failure is kept, so Open can chain calls and check once at
// the end.
bool SessionDatabase::Execute(const char* sql) {
  if (!error_.empty()) return false;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail("cannot write");
  return error_.empty();
}

bool SessionDatabase::Prepare(const char* sql, sqlite3_stmt** statement) {
  if (!error_.empty()) return false;
  if (sqlite3_prepare_v2(db_, sql, -1, statement, nullptr) != SQLITE_OK) Fail("cannot write");
  return error_.empty();
}

// Every statement stepped here is an insert, so anything but SQLITE_DONE fails; the reset runs
// even then so the statement can be bound again.
void SessionDatabase::Step(sqlite3_stmt* statement) {
  if (error_.empty() && sqlite3_step(statement) != SQLITE_DONE) Fail("cannot write");
  sqlite3_reset(statement);
}

bool SessionDatabase::Open(const std::string& path, const AnalysisParameters& p,
                           std::string* error) {
  path_ = path;
  byUser_ = p.layout.byUser;
  // One key text per entry number, entries 1 to kMaxEntries, filled as each entity first ends a
  // session.
  entityKeys_.assign(kMaxEntries + 1, "");
  std::string why;
  RemoveStaleTemporaries(DirectoryOf(path));
  // On failure the temporary is closed before returning.
  if (!OpenTemporary(temporary_, DirectoryOf(path), &why) || !NameTemporary(temporary_, &why)) {
    *error = "cannot create " + path + ": " + why;
    CloseTemporary(temporary_);
    return false;
  }
  const std::string file = temporary_.directory + temporary_.name;
  // One thread uses the connection: no locking on every call, no count of the memory
  // in use on every allocation.
  sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  // No SQLITE_OPEN_CREATE: the file OpenTemporary made must already exist; NOFOLLOW refuses a path
  // that is a symbolic link.
  if (sqlite3_open_v2(file.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    Fail("cannot create");
  }
  // The file is a temporary until it is complete: no rollback journal, no waiting for the
  // disk on every page; it is synced once before it replaces the target.
  // The cache is small on purpose: it is also the share of the rows that building an
  // index sorts at once, and pieces of a few megabytes sort in the processor's cache
  // (a 32 MB cache made the database twice as slow to write).
  Execute("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;"
          " PRAGMA locking_mode = EXCLUSIVE; PRAGMA page_size = 16384;"
          " PRAGMA cache_size = -4096; BEGIN;");
  // The tables are made inside the transaction begun above.
  Execute(kSchema);
  // Two session inserts: the single row for what is left of a batch at the end, the many-row one
  // for full batches.
  Prepare(SessionInsert(1).c_str(), &insertSession_);
  Prepare(SessionInsert(kRowsPerInsert).c_str(), &insertSessions_);
  Prepare("INSERT INTO boots (server, event, at, logged, source) VALUES (?, ?, ?, ?, ?)", &insertBoot_);
  // Any failure from the open on stops here; Close handles statements never prepared.
  if (!error_.empty()) {
    *error = error_;
    Close();
    return false;
  }
  return true;
}

void SessionDatabase::SessionEnded(const LoggedSession& s) {
  if (!error_.empty()) return;
  // The key text is formed once per entity and kept; entityKeys_ is not resized after Open, so the
  // pointer the row keeps stays valid.
  std::string& key = entityKeys_[static_cast<size_t>(s.entry)];
  if (key.empty()) key = EntityKeyText(s.key, byUser_);
  // Station is 6 bytes and user 4 bytes in hex, 12 and 8 characters, the sizes of the row's
  // arrays.
  SessionRow& row = waiting_[static_cast<size_t>(waitingCount_++)];
  row.entity = &key;
  PutHex(row.station, s.nodeAddress.data(), 6);
  PutHex(row.user, s.clientId.data(), 4);
  PutLocalTime(row.login, s.login);
  row.closedBy = s.closedBy;
  // A still open session leaves logout and the minutes as an earlier row in this slot left them;
  // BindSessionRow binds NULL for those instead.
  if (s.closedBy != SessionClose::kStillOpen) {
    PutLocalTime(row.logout, s.logout);
    row.minutes = s.minutes;
    row.primeMinutes = s.primeMinutes;
  }
  // Source files are numbered from 1 in sources.number, so the index is shifted to match.
  row.source = s.source + 1;
  if (waitingCount_ == kRowsPerInsert) InsertWaitingRows();
}

// The columns of a session row from column first on; the texts stay where they are until
// the statement has run.
void SessionDatabase::BindSessionRow(sqlite3_stmt* st, int first, const SessionRow& row) {
  // SQLITE_STATIC binds the bytes in place, without a terminating NUL, so the batch slots and
  // entityKeys_ must stay unchanged until the statement has stepped, which InsertWaitingRows does
  // before the slots are reused.
  sqlite3_bind_text(st, first, row.entity->data(), static_cast<int>(row.entity->size()),
                    SQLITE_STATIC);
  sqlite3_bind_text(st, first + 1, row.station, sizeof row.station, SQLITE_STATIC);
  sqlite3_bind_text(st, first + 2, row.user, sizeof row.user, SQLITE_STATIC);
  sqlite3_bind_text(st, first + 3, row.login, sizeof row.login, SQLITE_STATIC);
  if (row.closedBy == SessionClose::kStillOpen) {
    // Logout, minutes, prime_minutes and closed_by, the four columns after login.
    for (int column = first + 4; column < first + 8; ++column) sqlite3_bind_null(st, column);
  } else {
    sqlite3_bind_text(st, first + 4, row.logout, sizeof row.logout, SQLITE_STATIC);
    sqlite3_bind_int(st, first + 5, row.minutes);
    sqlite3_bind_int(st, first + 6, row.primeMinutes);
    if (row.closedBy == SessionClose::kLogin) {
      sqlite3_bind_text(st, first + 7, "login", 5, SQLITE_STATIC);
    } else {
      sqlite3_bind_text(st, first + 7, "logout", 6, SQLITE_STATIC);
    }
  }
  sqlite3_bind_int(st, first + 8, row.source);
}

// The sessions waiting, in the order they closed: a full batch in one statement, the rest
// (at the end of the pass) one by one.
void SessionDatabase::InsertWaitingRows() {
  // A full batch comes only from SessionEnded; Finish brings the rest, so 130 sessions go in as
  // two statements of 64 and two single rows.
  if (waitingCount_ == kRowsPerInsert) {
    for (int i = 0; i < kRowsPerInsert; ++i) {
      BindSessionRow(insertSessions_, 1 + i * kSessionColumns, waiting_[static_cast<size_t>(i)]);
    }
    Step(insertSessions_);
  } else {
    for (int i = 0; i < waitingCount_; ++i) {
      BindSessionRow(insertSession_, 1, waiting_[static_cast<size_t>(i)]);
      Step(insertSession_);
    }
  }
  waitingCount_ = 0;
}

void SessionDatabase::ServerRecordRead(const ServerRecord& r) {
  if (!error_.empty()) return;
  // The server id is 4 bytes, 8 hex characters; the local arrays can be bound in place because the
  // statement steps before they go.
  char server[8];
  PutHex(server, r.serverId.data(), 4);
  sqlite3_bind_text(insertBoot_, 1, server, sizeof server, SQLITE_STATIC);
  sqlite3_bind_text(insertBoot_, 2, r.boot ? "boot" : "down", -1, SQLITE_STATIC);
  char at[kLocalTimeLength];
  // The at column is NULL when the stamp is no calendar date or a field is out of range.
  if (StampTime(r.timeStamp, at)) {
    sqlite3_bind_text(insertBoot_, 3, at, sizeof at, SQLITE_STATIC);
  } else {
    sqlite3_bind_null(insertBoot_, 3);
  }
  // A record holding only the stamp and type, so BootLogLine gives the logged time as boot.log
  // shows it; the column keeps the part after " at ".
  AccountingRecord record;
  record.timeStamp = r.timeStamp;
  record.commentType = r.boot ? kServerBootType : kServerDownType;
  const std::string line = BootLogLine(record);
  BindText(insertBoot_, 4, line.substr(line.find(" at ") + 4));
  sqlite3_bind_int(insertBoot_, 5, r.source + 1);
  Step(insertBoot_);
}

bool SessionDatabase::Finish(AnalysisRun& run, EntityNames& names, std::string* error) {
  const AnalysisParameters& p = run.parameters;
  sqlite3_stmt* st = nullptr;
  const ReportPeriods periods = PeriodsOf(p);
  EntityTable& table = run.table;
  // The sessions left in the batch go in before the other tables are filled.
  InsertWaitingRows();
  if (Prepare("INSERT INTO entities VALUES (?, ?, ?, ?, ?, ?)", &st)) {
    // Follows the entity table's chain from firstEntry through each slot's next until 0; a
    // nextEntry of 1 or less is taken as an empty table.
    for (int n = table.nextEntry > 1 ? table.firstEntry : 0; n != 0; n = table.slots[n].next) {
      // Loads the entry into table.buffer, which the Record readers below read.
      FetchEntry(table, n);
      const std::string key = EntityKeyText(RecordKey(table.buffer), byUser_);
      const int32_t total = RecordTotalMinutes(table.buffer);
      const int32_t prime = RecordPrimeMinutes(table.buffer);
      BindText(st, 1, key);
      BindText(st, 2, EntityAlias(names, key));
      sqlite3_bind_int(st, 3, total);
      BindPercent(st, 4, total, periods.periodMinutes);
      sqlite3_bind_int(st, 5, prime);
      BindPercent(st, 6, prime, periods.primePeriodMinutes);
      Step(st);
    }
  }
  sqlite3_finalize(st);
  if (Prepare("INSERT INTO sources VALUES (?, ?, ?)", &st)) {
    // Stops at kMaxSourceFiles or at the first source with no name, numbering from 1 as the
    // sessions' source column does.
    for (int i = 0; i < kMaxSourceFiles && !p.sourceFiles[i].name.empty(); ++i) {
      sqlite3_bind_int(st, 1, i + 1);
      BindText(st, 2, p.sourceFiles[i].name);
      BindText(st, 3, p.sourceFiles[i].firstDate);
      Step(st);
    }
  }
  sqlite3_finalize(st);
  if (Prepare("INSERT INTO run VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", &st)) {
    BindText(st, 1, byUser_ ? "user" : "pc");
    BindText(st, 2, p.startDate);
    BindText(st, 3, p.endDate);
    BindText(st, 4, MonthFirst(run.latestEventDate, 8));
    BindText(st, 5, p.runDate);
    sqlite3_bind_double(st, 6, ShortestDecimal(p.totalDays));
    sqlite3_bind_double(st, 7, ShortestDecimal(p.workingDays));
    BindText(st, 8, p.primeStart);
    BindText(st, 9, p.primeEnd);
    BindText(st, 10, p.mergeMethod == MergeMethod::kInclusive ? "inclusive" : "exclusive");
    sqlite3_bind_int64(st, 11, run.recordsAnalysed);
    sqlite3_bind_int64(st, 12, run.recordsMatched);
    Step(st);
  }
  sqlite3_finalize(st);
  Execute(kIndexes);
  Execute("COMMIT;");
  // sqlite3_close fails while statements are unfinalized, so they go first.
  FinalizeInserts();
  if (db_ != nullptr && sqlite3_close(db_) != SQLITE_OK) Fail("cannot close");
  db_ = nullptr;
  std::string why;
  // With synchronous off nothing was forced to disk, so the file is synced once here before it may
  // replace the target.
  if (error_.empty() && ::fsync(temporary_.fd) != 0) error_ = "cannot write " + path_;
  if (error_.empty()) {
    TakeAttributesOf(temporary_, path_);
    if (!PublishTemporary(temporary_, path_, &why)) error_ = "cannot replace " + path_ + ": " + why;
  }
  // The connection is already closed here, so this releases only the temporary.
  Close();
  *error = error_;
  return error_.empty();
}

void SessionDatabase::FinalizeInserts() {
  // Each pointer is cleared after finalizing, so a later Close does not finalize it again.
  for (sqlite3_stmt** st : {&insertSession_, &insertSessions_, &insertBoot_}) {
    sqlite3_finalize(*st);
    *st = nullptr;
  }
}

void SessionDatabase::Close() {
  FinalizeInserts();
  if (db_ != nullptr) sqlite3_close(db_);
  db_ = nullptr;
  CloseTemporary(temporary_);
}

}  // namespace orvane
