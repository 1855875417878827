#include "export/session_listing.h"

#include "export/local_time.h"
#include "export/text_fields.h"

namespace orvane {

namespace {

constexpr std::string_view kCsvHeader =
    "entity,alias,station,user,login,logout,minutes,prime_minutes,closed_by,source\r\n";

// The longest line beyond the cached entity start and source name.
constexpr size_t kLineRoom = 256;

std::string_view ClosingText(SessionClose close) {
  switch (close) {
    case SessionClose::kLogout: return "logout";
    case SessionClose::kLogin: return "login";
    case SessionClose::kStillOpen: break;
  }
  return "";
}

char* PutCsvFields(char* at, const LoggedSession& s) {
  at = PutHex(at, s.nodeAddress.data(), 6);
  *at++ = ',';
  at = PutHex(at, s.clientId.data(), 4);
  *at++ = ',';
  PutLocalTime(at, s.login);
  at += kLocalTimeLength;
  *at++ = ',';
  const bool open = s.closedBy == SessionClose::kStillOpen;
  if (!open) {
    PutLocalTime(at, s.logout);
    at += kLocalTimeLength;
  }
  *at++ = ',';
  if (!open) at = PutWhole(at, s.minutes);
  *at++ = ',';
  if (!open) at = PutWhole(at, s.primeMinutes);
  *at++ = ',';
  at = PutText(at, ClosingText(s.closedBy));
  *at++ = ',';
  return at;
}

char* PutJsonFields(char* at, const LoggedSession& s) {
  at = PutHex(at, s.nodeAddress.data(), 6);
  at = PutText(at, "\",\"user\":\"");
  at = PutHex(at, s.clientId.data(), 4);
  at = PutText(at, "\",\"login\":\"");
  PutLocalTime(at, s.login);
  at += kLocalTimeLength;
  if (s.closedBy == SessionClose::kStillOpen) {
    return PutText(at, "\",\"logout\":null,\"minutes\":null,\"prime_minutes\":null,"
                       "\"closed_by\":null,\"source\":");
  }
  at = PutText(at, "\",\"logout\":\"");
  PutLocalTime(at, s.logout);
  at += kLocalTimeLength;
  at = PutText(at, "\",\"minutes\":");
  at = PutWhole(at, s.minutes);
  at = PutText(at, ",\"prime_minutes\":");
  at = PutWhole(at, s.primeMinutes);
  at = PutText(at, ",\"closed_by\":\"");
  at = PutText(at, ClosingText(s.closedBy));
  return PutText(at, "\",\"source\":");
}

}  // namespace

SessionListing::SessionListing(OutputFile& out, ListingFormat format, EntityNames& names,
                               const AnalysisParameters& p)
    : out_(out), format_(format), names_(names), entityStart_(kMaxEntries + 1) {
  for (const SourceFileEntry& source : p.sourceFiles) {
    sources_.push_back(format == ListingFormat::kCsv ? CsvField(source.name)
                                                     : JsonString(source.name));
  }
  if (format == ListingFormat::kCsv) WriteOut(out_, kCsvHeader);
}

const std::string& SessionListing::EntityStart(const LoggedSession& s) {
  std::string& start = entityStart_[s.entry];
  if (!start.empty()) return start;
  const std::string key = EntityKeyText(s.key, names_.byUser);
  const std::string alias = EntityAlias(names_, key);
  if (format_ == ListingFormat::kCsv) {
    start = key + "," + CsvField(alias) + ",";
  } else {
    start = "{\"entity\":\"" + key + "\",\"alias\":" + JsonString(alias) + ",\"station\":\"";
  }
  return start;
}

void SessionListing::SessionEnded(const LoggedSession& s) {
  const std::string& start = EntityStart(s);
  const std::string& source = sources_[static_cast<size_t>(s.source)];
  line_.resize(start.size() + source.size() + kLineRoom);
  char* at = PutText(line_.data(), start);
  if (format_ == ListingFormat::kCsv) {
    at = PutCsvFields(at, s);
    at = PutText(at, source);
    at = PutText(at, "\r\n");
  } else {
    at = PutJsonFields(at, s);
    at = PutText(at, source);
    at = PutText(at, "}\n");
  }
  WriteOut(out_, std::string_view(line_.data(), static_cast<size_t>(at - line_.data())));
}

}  // namespace orvane
