// The analysis pass in two stages: the first reads the source files, decodes their records
// and selects the events of the period; the second counts, reports progress, pairs the
// events into sessions and writes the side logs. The first hands the second its work as
// compact items in batches, in the order the records were read, so the second does
// everything exactly in the order and at the record counts of a pass record by record.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/session_end.h"
#include "records/accounting_record.h"

namespace orvane {

enum class PassItemKind : uint8_t {
  kEvent,       // a record of the period: counted, then handed to session pairing
  kCounted,     // `number` records analysed and not handed on (before the period, or
                // already handed on from an earlier file)
  kServer,      // a server boot or down record taken: servers[number]
  kSkipping,    // another 65536 implausible records skipped in the file
  kFileStart,   // source file `number` (its index in the run's list) is read next
  kOpenFailed,  // the file could not be opened: texts[number] is the warning
  kReadFailed,  // the file could not be read to its end: texts[number], told at its end
  kFileEnd,     // source file `number` read to its end or to the end of the period
};

struct PassItem {
  PassItemKind kind = PassItemKind::kEvent;
  std::array<uint8_t, 6> nodeAddress{};
  std::array<uint8_t, 4> clientId{};
  uint32_t number = 0;
  StampedEvent event;
};

// Items in the order read. The rare ones carry their record or text beside the items.
struct PassBatch {
  static constexpr int kCapacity = 4096;
  std::array<PassItem, kCapacity> items;
  int size = 0;
  std::vector<AccountingRecord> servers;
  std::vector<std::string> texts;
  bool last = false;  // the first stage has nothing more after this batch
};

inline void ClearBatch(PassBatch& batch) {
  batch.size = 0;
  batch.servers.clear();
  batch.texts.clear();
  batch.last = false;
}

// Where the first stage hands each full batch (and its last one, marked): answers the
// empty batch to fill next, or nullptr when the second stage stopped and the first should
// too (and after the last batch). The first stage asks for its first batch with nullptr.
class BatchChannel {
 public:
  virtual ~BatchChannel() = default;
  virtual PassBatch* Hand(PassBatch* full) = 0;
};

}  // namespace orvane
