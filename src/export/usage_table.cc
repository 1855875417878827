#include "export/usage_table.h"

#include <algorithm>
#include <bit>

#include "export/local_time.h"

namespace orvane {

namespace {

bool IsWeekly(UsagePeriod period) {
  return period == UsagePeriod::kWeekday || period == UsagePeriod::kHourOfWeek;
}

uint64_t Packed(const uint8_t* bytes, int count) {
  uint64_t packed = 0;
  for (int i = 0; i < count; ++i) packed = packed << 8 | bytes[i];
  return packed;
}

void SetBit(std::vector<uint64_t>& bits, int n) {
  const size_t word = static_cast<size_t>(n) >> 6;
  if (bits.size() <= word) bits.resize(word + 1);
  bits[word] |= uint64_t{1} << (n & 63);
}

void AddBits(std::vector<uint64_t>& to, const std::vector<uint64_t>& from) {
  if (to.size() < from.size()) to.resize(from.size());
  for (size_t i = 0; i < from.size(); ++i) to[i] |= from[i];
}

int64_t CountBits(const std::vector<uint64_t>& bits) {
  int64_t count = 0;
  for (uint64_t word : bits) count += std::popcount(word);
  return count;
}

}  // namespace

UsageTable::UsageTable(UsagePeriod period, const WholePrimeWindow& prime, UsageRowSink& rows)
    : period_(period),
      weekly_(IsWeekly(period)),
      sliceMinutes_(period == UsagePeriod::kDay || period == UsagePeriod::kWeekday ? 1440 : 60),
      prime_(prime),
      rows_(rows),
      open_(kMaxEntries + 1) {
  if (!weekly_) return;
  slots_.resize(period == UsagePeriod::kWeekday ? 7 : 7 * 24);
  for (size_t i = 0; i < slots_.size(); ++i) slots_[i].row.period = static_cast<int64_t>(i);
}

// The slot of a slice. A calendar slice already handed on (data out of time order) gives the
// earliest slot still kept.
UsageTable::Slot& UsageTable::SlotOf(int64_t slice) {
  if (period_ == UsagePeriod::kWeekday) return slots_[static_cast<size_t>(WeekdayIndex(slice))];
  if (period_ == UsagePeriod::kHourOfWeek) {
    const int64_t day = FloorDivide(slice, 24);
    return slots_[static_cast<size_t>(WeekdayIndex(day) * 24 + (slice - day * 24))];
  }
  if (slots_.empty() && !handedOn_) firstSlot_ = slice;
  if (slice < firstSlot_) {
    if (handedOn_) {
      slice = firstSlot_;
    } else {
      while (slice < firstSlot_) slots_.emplace_front().row.period = --firstSlot_;
    }
  }
  while (slice >= firstSlot_ + static_cast<int64_t>(slots_.size())) {
    slots_.emplace_back().row.period = firstSlot_ + static_cast<int64_t>(slots_.size());
  }
  return slots_[static_cast<size_t>(slice - firstSlot_)];
}

int UsageTable::Number(Numbering& numbering, int entry, uint64_t key) {
  const size_t e = static_cast<size_t>(entry);
  if (e < numbering.lastKey.size() && numbering.lastNumber[e] >= 0 && numbering.lastKey[e] == key) {
    return numbering.lastNumber[e];
  }
  const int number =
      numbering.numbers.try_emplace(key, static_cast<int>(numbering.numbers.size())).first->second;
  if (e >= numbering.lastKey.size()) {
    numbering.lastKey.resize(e + 1);
    numbering.lastNumber.resize(e + 1, -1);
  }
  numbering.lastKey[e] = key;
  numbering.lastNumber[e] = number;
  return number;
}

void UsageTable::CountOpen(std::vector<int32_t>& counts, Bits& bits, int n, int by) {
  const size_t i = static_cast<size_t>(n);
  if (counts.size() <= i) counts.resize(i + 1);
  counts[i] += by;
  if (by > 0 && counts[i] == 1) SetBit(bits, n);
  if (by < 0 && counts[i] == 0) bits[i >> 6] &= ~(uint64_t{1} << (n & 63));
}

// Minutes and prime minutes of a session split over the slices from one minute to another;
// the prime minutes that the split does not find (odd dates and windows) stay with the
// login's period, so that the periods add up to what the session added.
void UsageTable::SplitMinutes(Slot& first, const LoggedSession& s, int64_t from, int64_t to) {
  const bool primeDays = prime_.usable && prime_.length > 0;
  int64_t primeFound = 0;
  for (int64_t slice = FloorDivide(from, sliceMinutes_); slice * sliceMinutes_ < to; ++slice) {
    const int64_t start = std::max(from, slice * sliceMinutes_);
    const int64_t end = std::min(to, (slice + 1) * sliceMinutes_);
    Slot& slot = SlotOf(slice);
    slot.row.connectedMinutes += end - start;
    if (!primeDays) continue;
    const int64_t day = FloorDivide(start, 1440);
    if (!IsWorkday(WeekdayOfDayNumber(static_cast<int>(day)))) continue;
    const int64_t primeStart = std::max(start, day * 1440 + prime_.startMinutes);
    const int64_t primeEnd = std::min(end, day * 1440 + prime_.endMinutes);
    if (primeEnd <= primeStart) continue;
    slot.row.primeMinutes += primeEnd - primeStart;
    primeFound += primeEnd - primeStart;
  }
  first.row.primeMinutes += s.primeMinutes - primeFound;
}

// The stations and users of the slices still counted; the final ones took the session in
// while it was open.
void UsageTable::MarkActive(int64_t from, int64_t to, int station, int user) {
  int64_t slice = std::max(FloorDivide(from, sliceMinutes_), nextFinal_);
  for (; slice * sliceMinutes_ < to; ++slice) {
    Slot& slot = SlotOf(slice);
    SetBit(slot.stations, station);
    SetBit(slot.users, user);
  }
  lastTouched_ = std::max(lastTouched_, FloorDivide(to - 1, sliceMinutes_));
}

// A change of the open count at a minute; one of a final day is made at the first minute
// still counted.
void UsageTable::AddChange(int64_t minute, int32_t by) {
  int64_t day = FloorDivide(minute, 1440);
  if (day < firstDay_) {
    day = firstDay_;
    minute = day * 1440;
  }
  const size_t index = static_cast<size_t>(day - firstDay_);
  while (days_.size() <= index) days_.emplace_back();
  days_[index][static_cast<size_t>(minute - day * 1440)] += by;
}

void UsageTable::NotePeak(int64_t minute, int64_t open) {
  UsageRow& row = SlotOf(FloorDivide(minute, sliceMinutes_)).row;
  if (open > row.peakSessions) {
    row.peakSessions = open;
    row.peakMinute = minute;
  }
}

// The first day still counted is final: its minutes in time order with the number of
// sessions open give each slice its largest number and the first minute it was reached. A
// day without a change keeps the same number throughout.
void UsageTable::FinishDay() {
  const DayChanges* changes = days_.empty() ? nullptr : &days_.front();
  const int64_t dayStart = firstDay_ * 1440;
  int64_t open = openBefore_;
  for (int64_t start = 0; start < 1440; start += sliceMinutes_) {
    int64_t peak = open, at = dayStart + start;
    if (changes != nullptr) {
      peak = 0;
      for (int64_t m = start; m < start + sliceMinutes_; ++m) {
        open += (*changes)[static_cast<size_t>(m)];
        if (open > peak) peak = open, at = dayStart + m;
      }
    }
    if (peak > 0) NotePeak(at, peak);
  }
  openBefore_ = open;
  if (changes != nullptr) days_.pop_front();
  ++firstDay_;
}

// The slice is final: the sessions open now were open in it too. A calendar slot keeps
// only its counts from here on.
void UsageTable::FinishSlice(int64_t slice) {
  const bool anyOpen = openSessions_ > 0;
  if (!weekly_) {
    const bool kept = !slots_.empty() && slice >= firstSlot_ &&
                      slice < firstSlot_ + static_cast<int64_t>(slots_.size());
    if (!kept && !anyOpen) return;
  }
  Slot& slot = SlotOf(slice);
  if (anyOpen) {
    AddBits(slot.stations, openStationBits_);
    AddBits(slot.users, openUserBits_);
  }
  if (weekly_) return;
  slot.row.stations = CountBits(slot.stations);
  slot.row.users = CountBits(slot.users);
  Bits().swap(slot.stations);
  Bits().swap(slot.users);
}

// Hands on the calendar slots at the front that nothing can change any more.
void UsageTable::WriteFinalSlots() {
  const int64_t daysFinal = firstDay_ * 1440;
  while (!slots_.empty() && firstSlot_ < nextFinal_ &&
         (firstSlot_ + 1) * sliceMinutes_ <= daysFinal && slots_.front().openLogins == 0) {
    rows_.RowFinished(slots_.front().row);
    slots_.pop_front();
    ++firstSlot_;
    handedOn_ = true;
  }
}

// The data has reached the minute: the slices and days before it are final.
void UsageTable::Advance(int64_t minute) {
  if (!started_) {
    started_ = true;
    clock_ = minute;
    nextFinal_ = lastTouched_ = FloorDivide(minute, sliceMinutes_);
    firstDay_ = FloorDivide(minute, 1440);
    return;
  }
  if (minute <= clock_) return;
  clock_ = minute;
  const int64_t slice = FloorDivide(minute, sliceMinutes_);
  while (nextFinal_ < slice) FinishSlice(nextFinal_++);
  const int64_t day = FloorDivide(minute, 1440);
  while (firstDay_ < day) FinishDay();
  if (!weekly_) WriteFinalSlots();
}

void UsageTable::Start(const LoggedSession& s, int entry) {
  const int64_t login = MinuteIndex(s.login.end);
  Advance(login);
  if (open_.size() <= static_cast<size_t>(entry)) open_.resize(static_cast<size_t>(entry) + 1);
  OpenSession& o = open_[static_cast<size_t>(entry)];
  o.open = true;
  o.station = Number(stationNumbers_, entry, Packed(s.nodeAddress.data(), 6));
  o.user = Number(userNumbers_, entry, Packed(s.clientId.data(), 4));
  CountOpen(openStations_, openStationBits_, o.station, 1);
  CountOpen(openUsers_, openUserBits_, o.user, 1);
  ++openSessions_;
  const int64_t slice = FloorDivide(login, sliceMinutes_);
  lastTouched_ = std::max(lastTouched_, slice);
  Slot& first = SlotOf(slice);
  ++first.row.sessionsStarted;
  ++first.openLogins;
  o.loginSlice = weekly_ ? slice : first.row.period;
  o.placedAt = std::max(login, firstDay_ * 1440);
  AddChange(o.placedAt, 1);
}

void UsageTable::SessionStarted(const LoggedSession& s) { Start(s, s.entry); }

void UsageTable::SessionEnded(const LoggedSession& s) {
  const int entry = s.entry;
  if (open_.size() <= static_cast<size_t>(entry) || !open_[static_cast<size_t>(entry)].open) {
    Start(s, entry);
  }
  OpenSession& o = open_[static_cast<size_t>(entry)];
  const int64_t login = MinuteIndex(s.login.end);
  const int64_t logout = MinuteIndex(s.logout.end);
  Advance(logout);
  o.open = false;
  CountOpen(openStations_, openStationBits_, o.station, -1);
  CountOpen(openUsers_, openUserBits_, o.user, -1);
  --openSessions_;
  Slot& first = SlotOf(o.loginSlice);
  --first.openLogins;
  if (s.closedBy != SessionClose::kStillOpen) {
    if (s.minutes > 0 && s.minutes == logout - login) {
      SplitMinutes(first, s, login, logout);
    } else {
      first.row.connectedMinutes += s.minutes;
      first.row.primeMinutes += s.primeMinutes;
    }
  }
  MarkActive(login, std::max(logout, login + 1), o.station, o.user);
  AddChange(logout > login ? logout : o.placedAt, -1);
  if (!weekly_) WriteFinalSlots();
}

void UsageTable::Finish() {
  if (started_) {
    while (nextFinal_ <= lastTouched_) FinishSlice(nextFinal_++);
    while (!days_.empty()) FinishDay();
  }
  for (Slot& slot : slots_) {
    if (weekly_) {
      slot.row.stations = CountBits(slot.stations);
      slot.row.users = CountBits(slot.users);
    }
    rows_.RowFinished(slot.row);
  }
  slots_.clear();
}

}  // namespace orvane
