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

int64_t CountBits(const std::vector<uint64_t>& bits) {
  int64_t count = 0;
  for (uint64_t word : bits) count += std::popcount(word);
  return count;
}

}  // namespace

UsageTable::UsageTable(UsagePeriod period, const WholePrimeWindow& prime)
    : period_(period),
      sliceMinutes_(period == UsagePeriod::kDay || period == UsagePeriod::kWeekday ? 1440 : 60),
      prime_(prime) {
  if (!IsWeekly(period)) return;
  buckets_.resize(period == UsagePeriod::kWeekday ? 7 : 7 * 24);
  for (size_t i = 0; i < buckets_.size(); ++i) buckets_[i].row.period = static_cast<int64_t>(i);
}

UsageTable::Bucket& UsageTable::BucketOfSlice(int64_t slice) {
  if (period_ == UsagePeriod::kWeekday) return buckets_[static_cast<size_t>(WeekdayIndex(slice))];
  if (period_ == UsagePeriod::kHourOfWeek) {
    const int64_t day = FloorDivide(slice, 24);
    return buckets_[static_cast<size_t>(WeekdayIndex(day) * 24 + (slice - day * 24))];
  }
  if (buckets_.empty()) {
    firstSlice_ = slice;
    buckets_.emplace_back().row.period = slice;
  }
  while (slice < firstSlice_) buckets_.emplace_front().row.period = --firstSlice_;
  while (slice >= firstSlice_ + static_cast<int64_t>(buckets_.size())) {
    buckets_.emplace_back().row.period = firstSlice_ + static_cast<int64_t>(buckets_.size());
  }
  return buckets_[static_cast<size_t>(slice - firstSlice_)];
}

int UsageTable::Number(std::unordered_map<uint64_t, int>& numbers, uint64_t key) {
  return numbers.try_emplace(key, static_cast<int>(numbers.size())).first->second;
}

// Minutes and prime minutes of a session split over the slices from one minute to another;
// the prime minutes that the split does not find (odd dates and windows) stay with the
// login's period, so that the periods add up to what the session added.
void UsageTable::SplitMinutes(Bucket& first, const LoggedSession& s, int64_t from, int64_t to) {
  const bool primeDays = prime_.usable && prime_.length > 0;
  int64_t primeFound = 0;
  for (int64_t slice = FloorDivide(from, sliceMinutes_); slice * sliceMinutes_ < to; ++slice) {
    const int64_t start = std::max(from, slice * sliceMinutes_);
    const int64_t end = std::min(to, (slice + 1) * sliceMinutes_);
    Bucket& bucket = BucketOfSlice(slice);
    bucket.row.connectedMinutes += end - start;
    if (!primeDays) continue;
    const int64_t day = FloorDivide(start, 1440);
    if (!IsWorkday(WeekdayOfDayNumber(static_cast<int>(day)))) continue;
    const int64_t primeStart = std::max(start, day * 1440 + prime_.startMinutes);
    const int64_t primeEnd = std::min(end, day * 1440 + prime_.endMinutes);
    if (primeEnd <= primeStart) continue;
    bucket.row.primeMinutes += primeEnd - primeStart;
    primeFound += primeEnd - primeStart;
  }
  first.row.primeMinutes += s.primeMinutes - primeFound;
}

void UsageTable::MarkActive(int64_t from, int64_t to, int station, int user) {
  for (int64_t slice = FloorDivide(from, sliceMinutes_); slice * sliceMinutes_ < to; ++slice) {
    Bucket& bucket = BucketOfSlice(slice);
    SetBit(bucket.stations, station);
    SetBit(bucket.users, user);
  }
}

void UsageTable::AddOpenSpan(int64_t from, int64_t to) {
  const auto change = [this](int64_t minute, int32_t by) {
    const int64_t day = FloorDivide(minute, 1440);
    std::vector<int32_t>& minutes = openingsByDay_[day];
    if (minutes.empty()) minutes.resize(1440);
    minutes[static_cast<size_t>(minute - day * 1440)] += by;
  };
  change(from, 1);
  change(to, -1);
  firstMinute_ = anyOpenSpan_ ? std::min(firstMinute_, from) : from;
  endMinute_ = anyOpenSpan_ ? std::max(endMinute_, to) : to;
  anyOpenSpan_ = true;
}

void UsageTable::SessionEnded(const LoggedSession& s) {
  const int64_t login = MinuteIndex(s.login.end);
  const int64_t logout = MinuteIndex(s.logout.end);
  Bucket& first = BucketOfSlice(FloorDivide(login, sliceMinutes_));
  ++first.row.sessionsStarted;
  if (s.closedBy != SessionClose::kStillOpen) {
    if (s.minutes > 0 && s.minutes == logout - login) {
      SplitMinutes(first, s, login, logout);
    } else {
      first.row.connectedMinutes += s.minutes;
      first.row.primeMinutes += s.primeMinutes;
    }
  }
  const int station = Number(stationNumbers_, Packed(s.nodeAddress.data(), 6));
  const int user = Number(userNumbers_, Packed(s.clientId.data(), 4));
  MarkActive(login, std::max(logout, login + 1), station, user);
  if (logout > login) AddOpenSpan(login, logout);
}

void UsageTable::NotePeak(int64_t minute, int64_t open) {
  UsageRow& row = BucketOfSlice(FloorDivide(minute, sliceMinutes_)).row;
  if (open > row.peakSessions) {
    row.peakSessions = open;
    row.peakMinute = minute;
  }
}

// Walks the minutes in time order with the number of sessions open: each period keeps the
// largest number and the first minute it was reached. A day without a login or logout keeps
// the same number throughout: its slices are visited at their first minute only.
void UsageTable::FindPeaks() {
  if (!anyOpenSpan_) return;
  int64_t open = 0;
  const int64_t lastDay = FloorDivide(endMinute_ - 1, 1440);
  for (int64_t day = FloorDivide(firstMinute_, 1440); day <= lastDay; ++day) {
    const auto found = openingsByDay_.find(day);
    if (found == openingsByDay_.end()) {
      if (open == 0) continue;
      for (int64_t minute = day * 1440; minute < (day + 1) * 1440; minute += sliceMinutes_) {
        NotePeak(minute, open);
      }
      continue;
    }
    const std::vector<int32_t>& changes = found->second;
    for (int64_t i = 0; i < 1440; ++i) {
      open += changes[static_cast<size_t>(i)];
      if (open > 0) NotePeak(day * 1440 + i, open);
    }
  }
}

std::vector<UsageRow> UsageTable::Rows() {
  FindPeaks();
  std::vector<UsageRow> rows;
  rows.reserve(buckets_.size());
  for (Bucket& bucket : buckets_) {
    bucket.row.stations = CountBits(bucket.stations);
    bucket.row.users = CountBits(bucket.users);
    rows.push_back(bucket.row);
  }
  return rows;
}

}  // namespace orvane
