/*
 * Writes each ended session as one CSV line or one JSON object per line into the block buffer
 * lines_. The constructor formats every source name once and writes the CSV header; the text that
 * starts an entity's lines (key, alias and, for JSON, the opening up to the station value) is
 * built on its first session and kept by entry number. Each line reserves room for that start, the
 * source and kLineRoom, is filled in place and committed at its end; login and logout go through
 * the times_ cache.
 */
#include "export/session_listing.h"

#include "export/text_fields.h"

namespace orvane {

namespace {

// Lines end in CRLF; the JSON form has no header.
constexpr std::string_view kCsvHeader =
    "entity,alias,station,user,login,logout,minutes,prime_minutes,closed_by,source\r\n";

// The longest line beyond the cached entity start and source name.
constexpr size_t kLineRoom = 256;

// 256 << 10, blocks of 262144 bytes.
constexpr size_t kBlockSize = size_t{256} << 10;

// Fills station to closed_by and ends on the comma before source; an open session gets ",,,,"
// after login's comma, leaving logout, minutes, prime_minutes and closed_by empty.
char* PutCsvFields(char* at, const LoggedSession& s, LocalTimeCache& times) {
  at = PutHex(at, s.nodeAddress.data(), 6);
  *at++ = ',';
  at = PutHex(at, s.clientId.data(), 4);
  *at++ = ',';
  // The local time is a fixed kLocalTimeLength characters and no end pointer comes back, so the
  // position is moved by hand.
  PutLocalTime(times, at, s.login);
  at += kLocalTimeLength;
  *at++ = ',';
  if (s.closedBy == SessionClose::kStillOpen) return PutText(at, ",,,,");
  PutLocalTime(times, at, s.logout);
  at += kLocalTimeLength;
  *at++ = ',';
  at = PutWhole(at, s.minutes);
  *at++ = ',';
  at = PutWhole(at, s.primeMinutes);
  return PutText(at, s.closedBy == SessionClose::kLogin ? std::string_view(",login,")
                                                        : std::string_view(",logout,"));
}

// Begins inside the station string the entity start opened and ends after "source":, where the
// caller adds the value and the closing brace.
char* PutJsonFields(char* at, const LoggedSession& s, LocalTimeCache& times) {
  at = PutHex(at, s.nodeAddress.data(), 6);
  at = PutText(at, "\",\"user\":\"");
  at = PutHex(at, s.clientId.data(), 4);
  at = PutText(at, "\",\"login\":\"");
  PutLocalTime(times, at, s.login);
  at += kLocalTimeLength;
  if (s.closedBy == SessionClose::kStillOpen) {
    return PutText(at, "\",\"logout\":null,\"minutes\":null,\"prime_minutes\":null,"
                       "\"closed_by\":null,\"source\":");
  }
  at = PutText(at, "\",\"logout\":\"");
  PutLocalTime(times, at, s.logout);
  at += kLocalTimeLength;
  at = PutText(at, "\",\"minutes\":");
  at = PutWhole(at, s.minutes);
  at = PutText(at, ",\"prime_minutes\":");
  at = PutWhole(at, s.primeMinutes);
  return s.closedBy == SessionClose::kLogin
             ? PutText(at, ",\"closed_by\":\"login\",\"source\":")
             : PutText(at, ",\"closed_by\":\"logout\",\"source\":");
}

}  // namespace

SessionListing::SessionListing(OutputFile& out, ListingFormat format, EntityNames& names,
                               const AnalysisParameters& p, bool writerThread)
    : format_(format),
      names_(names),
      entityStart_(kMaxEntries + 1),
      lines_(out, kBlockSize, writerThread) {
  // sources_ is indexed by a session's source number, one formatted field per entry of
  // sourceFiles.
  for (const SourceFileEntry& source : p.sourceFiles) {
    sources_.push_back(MakeChunkedText(format == ListingFormat::kCsv ? CsvField(source.name)
                                                                     : JsonString(source.name)));
  }
  if (format == ListingFormat::kCsv) {
    lines_.Commit(PutText(lines_.Reserve(kCsvHeader.size()), kCsvHeader));
  }
}

// The key is written as it is; only the alias is escaped for the format.
const ChunkedText& SessionListing::NewEntityStart(const LoggedSession& s) {
  ChunkedText& start = entityStart_[static_cast<size_t>(s.entry)];
  const std::string key = EntityKeyText(s.key, names_.byUser);
  const std::string alias = EntityAlias(names_, key);
  if (format_ == ListingFormat::kCsv) {
    start = MakeChunkedText(key + "," + CsvField(alias) + ",");
  } else {
    start = MakeChunkedText("{\"entity\":\"" + key + "\",\"alias\":" + JsonString(alias) +
                            ",\"station\":\"");
  }
  return start;
}

void SessionListing::SessionEnded(const LoggedSession& s) {
  // A start of size 0 has not been built for this entry yet.
  const ChunkedText& start = entityStart_[static_cast<size_t>(s.entry)].size == 0
                                 ? NewEntityStart(s)
                                 : entityStart_[static_cast<size_t>(s.entry)];
  const ChunkedText& source = sources_[static_cast<size_t>(s.source)];
  char* at = PutChunked(lines_.Reserve(start.bytes.size() + source.bytes.size() + kLineRoom),
                        start);
  if (format_ == ListingFormat::kCsv) {
    at = PutCsvFields(at, s, times_);
    at = PutChunked(at, source);
    at = PutText(at, "\r\n");
  } else {
    at = PutJsonFields(at, s, times_);
    at = PutChunked(at, source);
    at = PutText(at, "}\n");
  }
  lines_.Commit(at);
}

}  // namespace orvane
