// Turning the stream of login and logout events into sessions of stations or users.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/analysis_status.h"
#include "analysis/entity_table.h"
#include "analysis/session_end.h"
#include "analysis/session_log.h"
#include "analysis/summary_counts.h"
#include "analysis/time_apportioning.h"
#include "platform/output_file.h"

namespace orvane {

// The prime window of the prime texts last seen, so that they are read once, not for every
// session: as read, and as whole numbers where its fields are.
struct PrimeWindowCache {
  std::string startText, endText;
  PrimeWindow window = ReadPrimeWindow("", "");
  WholePrimeWindow whole = MakeWholePrimeWindow(window);
};

struct PairingContext {
  EntityTable* table = nullptr;
  SessionLengthBands* bands = nullptr;
  std::string traceKey;            // raw address bytes of the traced station, or empty
  OutputFile* traceLog = nullptr;  // open while a station is traced
  AnalysisStatus* status = nullptr;  // told of paired events and traced sessions, when given
  // The status was told that events are being paired. Telling it again changes nothing
  // until the pass reports something else to it (a progress report, a file read), which
  // clears this: one call per report rather than one per event.
  bool pairingTold = false;
  PrimeWindowCache prime = {};
  // Every session opened and closed is also told here, when a listener wants them.
  SessionLog* sessions = nullptr;
};

// Reads the prime times once for the events that follow (the pass: once per analysis).
void SetPrimeTimes(PairingContext& context, std::string_view primeStart, std::string_view primeEnd);

// Applies one event of the period to the entity's entry: creates the entry at its first
// login, closes a session on a login or logout that follows a login, adds its minutes,
// prime minutes and length band, and writes the traced station's sessions to trace.log.
// The prime times are those last set.
void PairStampedEvent(PairingContext& context, const std::array<uint8_t, 6>& nodeAddress,
                      const std::array<uint8_t, 4>& clientId, const StampedEvent& event,
                      bool byUser);

// The same for an event time text as the pass writes it ("dd/mm/yy hh:mm:ss") and the
// prime times given.
void PairEvent(PairingContext& context, const std::array<uint8_t, 6>& nodeAddress,
               const std::array<uint8_t, 4>& clientId, EventKind eventKind,
               std::string_view eventTime, std::string_view primeStart, std::string_view primeEnd,
               bool byUser);

}  // namespace orvane
