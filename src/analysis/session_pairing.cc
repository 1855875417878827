#include "analysis/session_pairing.h"

#include <cstring>

#include "analysis/time_apportioning.h"
#include "calendar/calendar.h"
#include "input/trace_log.h"
#include "ui/console.h"

namespace orvane {

namespace {

// Blanks the label of the trace line on the parameter panel (15 spaces, light grey on blue
// at row 16, column 1): a copy of 15 cells, as it is done for every event.
void BlankTraceLabel(Console& console) {
  static constexpr Cell kBlank{' ', 0x17};
  std::fill_n(&console.screen.At(16, 1), 15, kBlank);
}

int32_t WrappingAdd(int32_t a, int64_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

bool IsTraced(const PairingContext& context, const TableRecord& record) {
  return context.traceKey.size() == 6 &&
         std::memcmp(context.traceKey.data(), record.data(), 6) == 0;
}

// Equality of two texts, quick for the five characters of a prime time.
bool SameShortText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a.size() == 5) return std::memcmp(a.data(), b.data(), 5) == 0;
  return a == b;
}

const PrimeWindow& CurrentPrimeWindow(PairingContext& context, std::string_view primeStart,
                                      std::string_view primeEnd) {
  PrimeWindowCache& cache = context.prime;
  if (!SameShortText(primeStart, cache.startText) || !SameShortText(primeEnd, cache.endText)) {
    cache.startText = primeStart;
    cache.endText = primeEnd;
    cache.window = ReadPrimeWindow(primeStart, primeEnd);
  }
  return cache.window;
}

void CloseSession(PairingContext& context, std::string_view eventTime,
                  std::string_view primeStart, std::string_view primeEnd,
                  const std::array<uint8_t, 4>& clientId) {
  TableRecord& record = context.table->buffer;
  const std::string_view lastEventTime = RecordLastEventTime(record);
  std::array<char, 14> startText;
  std::copy(lastEventTime.begin(), lastEventTime.end(), startText.begin());
  const std::string_view start(startText.data(), startText.size());
  const EventMoment from = ReadEventMoment(start);
  const EventMoment to = ReadEventMoment(eventTime);
  const int minutes = MinutesBetween(from, to);
  AddSessionToBand(*context.bands, minutes);
  const int32_t total = WrappingAdd(RecordTotalMinutes(record), minutes);
  const int prime = PrimeMinutes(from, to, CurrentPrimeWindow(context, primeStart, primeEnd));
  if (IsTraced(context, record)) {
    if (context.console != nullptr) Beep(*context.console);
    if (context.traceLog != nullptr) {
      WriteTraceLine(*context.traceLog, start, eventTime, minutes, prime, clientId);
    }
  }
  SetRecordMinutes(record, total, WrappingAdd(RecordPrimeMinutes(record), prime));
}

// Combines the event with entry n, whose record is in the buffer.
void ApplyEvent(PairingContext& context, int n, char eventKind, std::string_view eventTime,
                std::string_view primeStart, std::string_view primeEnd,
                const std::array<uint8_t, 4>& clientId) {
  TableRecord& record = context.table->buffer;
  const char lastKind = RecordLastEventKind(record);
  if (eventKind == 'I' && lastKind == 'O') {
    SetRecordLastEvent(record, eventTime, 'I');
  } else if (lastKind == 'I' && (eventKind == 'I' || eventKind == 'O')) {
    CloseSession(context, eventTime, primeStart, primeEnd, clientId);
    SetRecordLastEvent(record, eventTime, eventKind);
  } else {
    return;  // logout after logout, or not a login or logout: the entry stays as it is
  }
  StoreEntry(*context.table, n);
}

}  // namespace

void PairEvent(PairingContext& context, const std::array<uint8_t, 6>& nodeAddress,
               const std::array<uint8_t, 4>& clientId, float /*mergeMethod*/, char eventKind,
               std::string_view eventTime, std::string_view primeStart, std::string_view primeEnd,
               bool byUser) {
  EntityTable& table = *context.table;
  EntityKey key{};
  if (byUser) {
    std::copy(clientId.begin(), clientId.end(), key.begin());
    key[4] = key[5] = ' ';
  } else {
    key = nodeAddress;
  }
  if (table.nextEntry == 1) {
    if (eventKind == 'I') {
      LinkEntry(table, CreateEntry(table, key, eventTime, eventKind), Place{});
    }
    return;
  }
  if (context.console != nullptr) BlankTraceLabel(*context.console);
  const Place place = LocateEntry(table, key);
  if (place.kind == PlaceKind::kFound) {
    // Every event carries source tag 0, as does every entry, so the exclusive merge
    // applies each event just as the inclusive one does.
    ApplyEvent(context, place.entry, eventKind, eventTime, primeStart, primeEnd, clientId);
  } else if (eventKind == 'I' && EntryCount(table) < kMaxEntries) {
    LinkEntry(table, CreateEntry(table, key, eventTime, eventKind), place);
  }
}

}  // namespace orvane
