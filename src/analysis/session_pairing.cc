#include "analysis/session_pairing.h"

#include <cstring>

#include "analysis/time_apportioning.h"
#include "analysis/trace_log.h"
#include "calendar/calendar.h"
#include "records/accounting_record.h"
#include "records/event_format.h"

namespace orvane {

namespace {

int32_t WrappingAdd(int32_t a, int64_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Whether the entry of the key is the traced station: its whole 6-byte key, as its record
// keeps it, equals the trace key.
bool IsTraced(const PairingContext& context, const EntityKey& key) {
  return context.traceKey.size() == 6 && std::memcmp(context.traceKey.data(), key.data(), 6) == 0;
}

// Equality of two texts, quick for the five characters of a prime time.
bool SameShortText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a.size() == 5) return std::memcmp(a.data(), b.data(), 5) == 0;
  return a == b;
}

// Prime minutes of texts, for prime windows that are not whole numbers and for very long
// sessions: both ends read from their texts as the session arithmetic's general rule does.
[[gnu::noinline]] int PrimeMinutesOfTexts(const PairingContext& context, std::string_view startText,
                                          const StampedEvent& event) {
  char eventTime[17];
  WriteEventTime(event, eventTime, sizeof eventTime);
  return PrimeMinutes(ReadEventMoment(startText),
                      ReadEventMoment(std::string_view(eventTime, sizeof eventTime)),
                      context.prime.window);
}

[[gnu::noinline]] void TraceSession(PairingContext& context, std::string_view startText,
                                    const StampedEvent& event, int minutes, int prime,
                                    const std::array<uint8_t, 4>& clientId) {
  if (context.status != nullptr) context.status->TracedSessionClosed();
  if (context.traceLog == nullptr) return;
  char eventTime[17];
  WriteEventTime(event, eventTime, sizeof eventTime);
  WriteTraceLine(*context.traceLog, startText, std::string_view(eventTime, sizeof eventTime),
                 minutes, prime, clientId);
}

// Closes the session of entry n at the event. The session's start is the entry's last event,
// kept in binary form in its working state; its text is written only for a trace line or
// a prime window that is not in whole numbers.
void CloseSession(PairingContext& context, int n, EntryState& state, const EntityKey& key,
                  const StampedEvent& event, const std::array<uint8_t, 4>& clientId) {
  const SessionEnd& from = state.lastEnd;
  int minutes = MinutesBetween(from, event.end);
  int prime = 0;
  if (minutes < 0) [[unlikely]] {
    // A closing event dated before the login (files out of order): the session ends with
    // no time and no length band, so no session is ever negative.
    minutes = 0;
  } else {
    AddSessionToBand(*context.bands, minutes);
    if (!PrimeMinutesOfEnds(from, event.end, context.prime.whole, &prime)) [[unlikely]] {
      const std::array<char, 14> startText = LastEventText(state);
      prime =
          PrimeMinutesOfTexts(context, std::string_view(startText.data(), startText.size()), event);
    }
  }
  if (context.sessions != nullptr) CloseLoggedSession(*context.sessions, n, event, minutes, prime);
  if (IsTraced(context, key)) [[unlikely]] {
    const std::array<char, 14> startText = LastEventText(state);
    TraceSession(context, std::string_view(startText.data(), startText.size()), event, minutes,
                 prime, clientId);
  }
  state.totalMinutes = WrappingAdd(state.totalMinutes, minutes);
  state.primeMinutes = WrappingAdd(state.primeMinutes, prime);
}

// The event becomes the entry's last event; its record is now behind its working state.
void SetLastEvent(EntityTable& table, EntryState& state, const StampedEvent& event) {
  state.lastEnd = event.end;
  state.lastStamp = event.timeStamp;
  state.lastKind = event.kind;
  state.recordStale = true;
  table.recordsStale = true;
}

[[gnu::noinline]] void LogLogin(PairingContext& context, int n, const EntityKey& key,
                                const std::array<uint8_t, 6>& nodeAddress,
                                const std::array<uint8_t, 4>& clientId, const StampedEvent& event) {
  OpenLoggedSession(*context.sessions, n, key, nodeAddress, clientId, event);
}

// Combines the event with entry n.
void ApplyEvent(PairingContext& context, int n, const EntityKey& key,
                const std::array<uint8_t, 6>& nodeAddress, const std::array<uint8_t, 4>& clientId,
                const StampedEvent& event) {
  EntryState& state = context.table->states[n];
  if (event.kind == EventKind::kLogin && state.lastKind == EventKind::kLogout) {
    SetLastEvent(*context.table, state, event);
  } else if (state.lastKind == EventKind::kLogin &&
             (event.kind == EventKind::kLogin || event.kind == EventKind::kLogout)) {
    CloseSession(context, n, state, key, event, clientId);
    SetLastEvent(*context.table, state, event);
  } else {
    return;  // logout after logout, or not a login or logout: the entry stays as it is
  }
  if (context.sessions != nullptr && event.kind == EventKind::kLogin) {
    LogLogin(context, n, key, nodeAddress, clientId, event);
  }
}

// Creates the entry of a login and links it in at the place found.
void AddEntry(PairingContext& context, const EntityKey& key,
              const std::array<uint8_t, 6>& nodeAddress, const std::array<uint8_t, 4>& clientId,
              const StampedEvent& event, const Place& place) {
  EntityTable& table = *context.table;
  char eventTime[17];
  WriteEventTime(event, eventTime, sizeof eventTime);
  const int n =
      CreateEntry(table, key, std::string_view(eventTime, sizeof eventTime), EventKind::kLogin);
  table.states[n].lastEnd = event.end;
  table.states[n].lastStamp = event.timeStamp;
  LinkEntry(table, n, place);
  if (context.sessions != nullptr) LogLogin(context, n, key, nodeAddress, clientId, event);
}

}  // namespace

void SetPrimeTimes(PairingContext& context, std::string_view primeStart,
                   std::string_view primeEnd) {
  PrimeWindowCache& cache = context.prime;
  if (SameShortText(primeStart, cache.startText) && SameShortText(primeEnd, cache.endText)) {
    return;
  }
  cache.startText = primeStart;
  cache.endText = primeEnd;
  cache.window = ReadPrimeWindow(primeStart, primeEnd);
  cache.whole = MakeWholePrimeWindow(cache.window);
}

void PairStampedEvent(PairingContext& context, const std::array<uint8_t, 6>& nodeAddress,
                      const std::array<uint8_t, 4>& clientId, const StampedEvent& event,
                      bool byUser) {
  EntityTable& table = *context.table;
  EntityKey key{};
  if (byUser) {
    std::copy(clientId.begin(), clientId.end(), key.begin());
    key[4] = key[5] = ' ';
  } else {
    key = nodeAddress;
  }
  if (context.sessions != nullptr) NoteEventMoment(*context.sessions, event);
  if (table.nextEntry == 1) {
    if (event.kind == EventKind::kLogin) {
      AddEntry(context, key, nodeAddress, clientId, event, Place{});
    }
    return;
  }
  if (context.status != nullptr && !context.pairingTold) {
    context.status->PairingEvents();
    context.pairingTold = true;
  }
  const uint64_t packed = PackKey(table, key);
  if (const int n = FindInIndex(table.index, packed); n != 0) {
    // Every event carries source tag 0, as does every entry, so the exclusive merge
    // applies each event just as the inclusive one does.
    ApplyEvent(context, n, key, nodeAddress, clientId, event);
  } else if (event.kind == EventKind::kLogin) {
    if (EntryCount(table) < kMaxEntries) {
      AddEntry(context, key, nodeAddress, clientId, event, PlaceOfNewKey(table, packed));
    } else {
      ++table.loginsLeftOut;
    }
  }
}

void PairEvent(PairingContext& context, const std::array<uint8_t, 6>& nodeAddress,
               const std::array<uint8_t, 4>& clientId, EventKind eventKind,
               std::string_view eventTime, std::string_view primeStart, std::string_view primeEnd,
               bool byUser) {
  SetPrimeTimes(context, primeStart, primeEnd);
  SessionEndCache cache;
  StampedEvent event;
  StampEvent(cache, TimeStampOfEventTime(eventTime), eventKind, event);
  PairStampedEvent(context, nodeAddress, clientId, event, byUser);
}

}  // namespace orvane
