// What the generator puts in each record: the station's network and node address, the
// user's client ID, the time stamp of an event, and the records that real files carry
// beside logins and logouts (other comment types, corrupt time stamps).
#pragma once

#include <cstdint>

#include "generator/generator_random.h"
#include "records/record_encoding.h"

namespace orvane {

// An event waiting to be written; time is in seconds from midnight of the first day.
struct GeneratorEvent {
  uint64_t time;
  uint64_t sequence;  // order of creation, so equal times sort the same everywhere
  uint32_t station;
  uint32_t user;
  uint8_t commentType;
};

// Fills a record for the event of a file whose first day is serial day startSerial; the
// station's addresses only where the type has them. Type 6 draws its comment bytes.
void FillGeneratedRecord(const GeneratorEvent& event, int startSerial, Random* random,
                         RecordFields* fields);

// Breaks one field of the time stamp so that it fails the reader's range test.
void CorruptTimeStamp(Random* random, std::array<uint8_t, 6>* stamp);

// A comment type other than login, logout, server down and boot: mostly the small ones.
uint8_t OtherCommentType(Random* random);

}  // namespace orvane
