// `orvane sessions` as text: one line per session, in the order the sessions close, as
// CSV (RFC 4180, a header line, lines ended by CR LF) or JSON Lines (one object a line).
// The columns: entity (the key text of the report), alias, station and user of the login,
// login and logout as local times, minutes and prime minutes as added to the entity's
// totals, what closed the session (logout or login) and the login's source file. A session
// still open at the end has an empty logout, minutes and closing event (null in JSON).
#pragma once

#include <string>
#include <vector>

#include "analysis/analysis_parameters.h"
#include "analysis/session_log.h"
#include "export/block_writer.h"
#include "export/entity_names.h"
#include "export/local_time.h"
#include "export/text_fields.h"
#include "platform/output_file.h"

namespace orvane {

enum class ListingFormat { kCsv, kJsonLines };

class SessionListing : public SessionSink {
 public:
  // Writes to out, which stays open, on a thread of its own when writerThread; the CSV
  // header comes first.
  SessionListing(OutputFile& out, ListingFormat format, EntityNames& names,
                 const AnalysisParameters& parameters, bool writerThread);
  void SessionEnded(const LoggedSession& session) override;
  void ServerRecordRead(const ServerRecord&) override {}
  // Writes the lines still held; before out is closed.
  void Finish() { lines_.Finish(); }

 private:
  // The line up to the station of an entry met for the first time.
  const ChunkedText& NewEntityStart(const LoggedSession& session);

  ListingFormat format_;
  EntityNames& names_;
  std::vector<ChunkedText> sources_;      // by source index: the name as a cell or string
  std::vector<ChunkedText> entityStart_;  // by entry: the line up to the station
  LocalTimeCache times_;
  // Lines gathered and handed on a quarter megabyte at a time, in few large writes.
  BlockWriter lines_;
};

}  // namespace orvane
