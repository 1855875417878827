/*
 * Builds the fields of generated accounting records from an event: addresses derived from the
 * station and user numbers, and a calendar time stamp. It also has helpers that break one
 * time-stamp field or pick a less common comment type. Every helper that takes a Random draws from
 * it, so the order and number of draws decide every later record for a seed.
 */
#include "generator/generator_records.h"

#include "generator/generator_dates.h"

namespace orvane {
namespace {

constexpr uint64_t kDaySeconds = 86400;

// Example: station 0 gives x = 0x9E3779, so the node address is 00 00 C0 9E 37 79.
std::array<uint8_t, 6> NodeAddressOf(uint32_t station) {
  // An odd multiplier spreads the numbers over the low three bytes without collisions.
  const uint32_t x = ((station + 1) * 0x9E3779u) & 0xFFFFFFu;
  return {0x00, 0x00, 0xC0, uint8_t(x >> 16), uint8_t(x >> 8), uint8_t(x)};
}

// Keeps only the low 16 bits of user + 1: user 0 becomes 0B 00 00 01.
std::array<uint8_t, 4> ClientIdOf(uint32_t user) {
  const uint32_t id = user + 1;
  return {0x0B, 0x00, uint8_t(id >> 8), uint8_t(id)};
}

// Example: time 90061 is day 1 and second 3661, so the stamp carries the date of serial
// startSerial + 1 at 01:01:01.
void SetTime(uint64_t time, int startSerial, std::array<uint8_t, 6>* stamp) {
  const uint64_t day = time / kDaySeconds;
  const uint64_t second = time % kDaySeconds;
  const GeneratorDate date = DateOfSerial(startSerial + day);
  *stamp = {uint8_t(date.year),     uint8_t(date.month),       uint8_t(date.day),
            uint8_t(second / 3600), uint8_t(second / 60 % 60), uint8_t(second % 60)};
}

}  // namespace

void FillGeneratedRecord(const GeneratorEvent& e, int startSerial, Random* random,
                         RecordFields* fields) {
  RecordFields& f = *fields;
  f.commentType = e.commentType;
  const size_t length = AccountingRecordLength(e.commentType);
  // Filler the reader ignores: the record's length and a server number.
  f.leadingBytes = {0x00, uint8_t(length), 0x00, 0x00, 0x00, 0x01};
  SetTime(e.time, startSerial, &f.timeStamp);
  f.clientId = ClientIdOf(e.user);
  f.networkNumber = {0x00, 0x00, 0x01, uint8_t(1 + e.station % 3)};
  f.nodeAddress = NodeAddressOf(e.station);
  f.commentStamp = f.timeStamp;
  if (e.commentType == kServerBootComment || e.commentType == kServerDownComment) {
    f.clientId = {'F', 'S', '0', '1'};  // the file server's own name
  } else if (e.commentType == 6) {
    // Six draws, one per byte, and only for type 6; the other types draw nothing here.
    for (uint8_t& b : f.commentStamp) b = uint8_t(NextRandom(random));
  }
}

void CorruptTimeStamp(Random* r, std::array<uint8_t, 6>* stamp) {
  // Drawn on every call, even when the chosen field ignores it, so each call takes exactly three
  // draws.
  const bool zero = RandomBelow(r, 2) == 0;
  switch (RandomBelow(r, 6)) {
    case 0:
      (*stamp)[0] = uint8_t(RandomBelow(r, kFirstGeneratedYear));
      break;
    case 1:
      (*stamp)[1] = zero ? 0 : uint8_t(RandomBetween(r, 13, 255));
      break;
    case 2:
      (*stamp)[2] = zero ? 0 : uint8_t(RandomBetween(r, 32, 255));
      break;
    case 3:
      (*stamp)[3] = uint8_t(RandomBetween(r, 25, 255));
      break;
    case 4:
      (*stamp)[4] = uint8_t(RandomBetween(r, 61, 255));
      break;
    default:
      (*stamp)[5] = uint8_t(RandomBetween(r, 61, 255));
      break;
  }
}

uint8_t OtherCommentType(Random* random) {
  static constexpr uint8_t kTypes[] = {0, 1, 2, 5, 6, 7};
  // Each of the six listed types has a chance of 1/7; the seventh pick draws a type from 10 to
  // 255.
  const uint64_t pick = RandomBelow(random, 7);
  return pick < 6 ? kTypes[pick] : uint8_t(RandomBetween(random, 10, 255));
}

}  // namespace orvane
