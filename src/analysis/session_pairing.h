// Turning the stream of login and logout events into sessions of stations or users.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/entity_table.h"
#include "analysis/session_end.h"
#include "analysis/session_log.h"
#include "analysis/time_apportioning.h"
#include "platform/output_file.h"
#include "report/results_summary.h"

namespace orvane {

struct Console;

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
  Console* console = nullptr;      // the parameter screen, when there is one
  // The label of the trace line is blank on the screen: every event after the first blanks
  // it, and blanking it again changes nothing until something else draws on the console.
  // Whoever draws on it between events (the progress refresh, a file marked processed)
  // clears this.
  bool traceLabelBlank = false;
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
               const std::array<uint8_t, 4>& clientId, float mergeMethod, char eventKind,
               std::string_view eventTime, std::string_view primeStart, std::string_view primeEnd,
               bool byUser);

}  // namespace orvane
