#include "export/usage_table.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "analysis/later_sessions.h"
#include "export/local_time.h"

namespace orvane {

namespace {

bool IsWeekly(UsagePeriod period) {
  return period == UsagePeriod::kWeekday || period == UsagePeriod::kHourOfWeek;
}

// The bytes of an address or ID as one number: a key, not an order.
uint64_t KeyOf(const std::array<uint8_t, 6>& bytes) {
  uint32_t low = 0;
  uint16_t high = 0;
  std::memcpy(&low, bytes.data(), 4);
  std::memcpy(&high, bytes.data() + 4, 2);
  return uint64_t{high} << 32 | low;
}

uint64_t KeyOf(const std::array<uint8_t, 4>& bytes) {
  uint32_t key = 0;
  std::memcpy(&key, bytes.data(), 4);
  return key;
}

size_t CellOf(uint64_t key, size_t mask) {
  return static_cast<size_t>((key * 0x9E3779B97F4A7C15u) >> 32) & mask;
}

[[gnu::noinline]] void GrowBits(std::vector<uint64_t>& bits, size_t words) { bits.resize(words); }

// Kept inline: a session sets three or four bits, nearly always in words already there.
inline void SetBit(std::vector<uint64_t>& bits, int n) {
  const size_t word = static_cast<size_t>(n) >> 6;
  if (bits.size() <= word) [[unlikely]]
    GrowBits(bits, word + 1);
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

// Monday to Friday, day 0 being a Thursday.
bool IsWorkdayNumber(int64_t day) {
  const int64_t weekday = (day + 3) - 7 * FloorDivide(day + 3, 7);
  return weekday < 5;
}

// One more or one fewer session open of a station or user: the set changes when the count
// leaves or reaches 0.
void CountOpen(std::vector<int32_t>& counts, std::vector<uint64_t>& bits, int n, int32_t by) {
  int32_t& count = counts[static_cast<size_t>(n)];
  count += by;
  const uint64_t changed = count == (by > 0 ? 1 : 0);
  bits[static_cast<size_t>(n) >> 6] ^= changed << (n & 63);
}

}  // namespace

template <typename T>
void UsageTable::Ring<T>::MakeRoom() {
  if (count < static_cast<int64_t>(items.size())) return;
  std::vector<T> bigger(items.size() * 2);
  for (int64_t n = first; n < first + count; ++n) {
    bigger[static_cast<size_t>(n) & (bigger.size() - 1)] = std::move((*this)[n]);
  }
  items.swap(bigger);
  mask = items.size() - 1;
}

template <typename T>
T& UsageTable::Ring<T>::PushBack() {
  MakeRoom();
  T& item = (*this)[first + count++];
  item = T{};
  return item;
}

template <typename T>
T& UsageTable::Ring<T>::PushFront() {
  MakeRoom();
  ++count;
  T& item = (*this)[--first];
  item = T{};
  return item;
}

UsageTable::UsageTable(UsagePeriod period, const WholePrimeWindow& prime, UsageRowSink& rows)
    : period_(period),
      weekly_(IsWeekly(period)),
      sliceMinutes_(period == UsagePeriod::kDay || period == UsagePeriod::kWeekday ? 1440 : 60),
      countOpen_(sliceMinutes_ == 60),
      prime_(prime),
      rows_(rows),
      open_(kMaxEntries + 1),
      openEntries_((kMaxEntries + 64) / 64) {
  if (!weekly_) return;
  weekSlices_ = period == UsagePeriod::kWeekday ? 7 : 7 * 24;
  weeks_.resize(weekSlices_);
  weekStart_ = INT64_MIN / 2;
  for (size_t i = 0; i < weeks_.size(); ++i) weeks_[i].row.period = static_cast<int64_t>(i);
}

// The slot of a slice not yet kept, or of a week's period. A calendar slice already handed
// on (data out of time order) gives the earliest slot still kept.
UsageTable::Slot& UsageTable::OtherSlot(int64_t slice) {
  if (weekly_) {
    int64_t index = WeekdayIndex(slice);
    if (period_ == UsagePeriod::kHourOfWeek) {
      const int64_t day = FloorDivide(slice, 24);
      index = WeekdayIndex(day) * 24 + (slice - day * 24);
    }
    weekStart_ = slice - index;
    return weeks_[static_cast<size_t>(index)];
  }
  if (slots_.count == 0 && !handedOn_) slots_.first = slice;
  if (slice < slots_.first) {
    if (!handedOn_) {
      while (slice < slots_.first) slots_.PushFront().row.period = slots_.first;
      return slots_[slice];
    }
    slice = slots_.first;
  }
  while (slice >= slots_.first + slots_.count) {
    const int64_t next = slots_.first + slots_.count;
    slots_.PushBack().row.period = next;
  }
  return slots_[slice];
}

int UsageTable::Number(Numbering& numbering, uint64_t key) {
  std::vector<Numbering::Cell>& cells = numbering.cells;
  size_t mask = cells.size() - 1;
  size_t i = CellOf(key, mask);
  for (; cells[i].number >= 0; i = (i + 1) & mask) {
    if (cells[i].key == key) return cells[i].number;
  }
  const int32_t number = numbering.count++;
  cells[i] = Numbering::Cell{key, number};
  numbering.open.resize(static_cast<size_t>(numbering.count));
  numbering.openBits.resize((static_cast<size_t>(numbering.count) + 63) / 64);
  if (static_cast<size_t>(numbering.count) * 2 > cells.size()) {
    std::vector<Numbering::Cell> bigger(cells.size() * 2);
    mask = bigger.size() - 1;
    for (const Numbering::Cell& cell : cells) {
      if (cell.number < 0) continue;
      size_t j = CellOf(cell.key, mask);
      while (bigger[j].number >= 0) j = (j + 1) & mask;
      bigger[j] = cell;
    }
    cells.swap(bigger);
  }
  return number;
}

// Minutes and prime minutes of a session split over the slices from one minute to another;
// the prime minutes that the split does not find (odd dates and windows) stay with the
// login's period (firstSlice), so that the periods add up to what the session added. A
// slot is looked up again after the others: adding one may move them all.
void UsageTable::SplitMinutes(int64_t firstSlice, int32_t primeMinutes, int64_t from, int64_t to) {
  const bool primeDays = prime_.usable && prime_.length > 0;
  int64_t primeFound = 0;
  for (int64_t minute = from; minute < to;) {
    const int64_t day = FloorDivide(minute, 1440);
    const int64_t dayEnd = std::min(to, (day + 1) * 1440);
    const bool primeDay = primeDays && IsWorkdayNumber(day);
    const int64_t primeStart = day * 1440 + prime_.startMinutes;
    const int64_t primeEnd = day * 1440 + prime_.endMinutes;
    for (int64_t slice = SliceOf(minute); minute < dayEnd; ++slice) {
      const int64_t end = std::min(dayEnd, (slice + 1) * sliceMinutes_);
      Slot& slot = SlotOf(slice);
      slot.row.connectedMinutes += end - minute;
      const int64_t prime = std::min(end, primeEnd) - std::max(minute, primeStart);
      if (primeDay && prime > 0) {
        slot.row.primeMinutes += prime;
        primeFound += prime;
      }
      minute = end;
    }
  }
  SlotOf(firstSlice).row.primeMinutes += primeMinutes - primeFound;
}

// The stations and users of the slices still counted; the final ones took the session in
// while it was open.
void UsageTable::MarkActive(int64_t from, int64_t to, int station, int user) {
  int64_t slice = std::max(SliceOf(from), nextFinal_);
  for (; slice * sliceMinutes_ < to; ++slice) {
    Slot& slot = SlotOf(slice);
    SetBit(slot.stations, station);
    SetBit(slot.users, user);
  }
  lastTouched_ = std::max(lastTouched_, SliceOf(to - 1));
}

// A change of the open count at a minute after the first day still counted, or before it:
// one of a final day is made at the first minute still counted.
void UsageTable::AddChangeElsewhere(int64_t minute, int32_t by) {
  int64_t day = FloorDivide(minute, 1440);
  if (day < days_.first) {
    day = days_.first;
    minute = day * 1440;
  }
  while (days_.first + days_.count <= day) days_.PushBack();
  days_[day][static_cast<size_t>(minute - day * 1440)] += by;
}

void UsageTable::NotePeak(int64_t minute, int64_t open) {
  UsageRow& row = SlotOf(SliceOf(minute)).row;
  if (open > row.peakSessions) {
    row.peakSessions = open;
    row.peakMinute = minute;
  }
}

// The first day still counted is final: its minutes in time order with the number of
// sessions open give each slice its largest number and the first minute it was reached.
void UsageTable::FinishDay() {
  const int64_t dayStart = days_.first * 1440;
  const DayChanges& changes = days_[days_.first];
  int64_t open = openBefore_;
  for (int64_t start = 0; start < 1440; start += sliceMinutes_) {
    int64_t peak = 0, at = 0;
    for (int64_t m = start; m < start + sliceMinutes_; ++m) {
      open += changes[static_cast<size_t>(m)];
      if (open > peak) peak = open, at = dayStart + m;
    }
    if (peak > 0) NotePeak(at, peak);
  }
  openBefore_ = open;
  days_.PopFront();
  if (days_.count == 0) days_.PushBack();
}

// The stations and users of the sessions open into a slot: counted as they open and
// close when the slices are hours; looked up from the entries open when they are days,
// fewer than the sessions.
void UsageTable::AddOpenSessions(Slot& slot) {
  if (!countOpen_) {
    for (size_t word = 0; word < openEntries_.size(); ++word) {
      for (uint64_t bits = openEntries_[word]; bits != 0; bits &= bits - 1) {
        const OpenSession& o = open_[word * 64 + static_cast<size_t>(std::countr_zero(bits))];
        SetBit(slot.stations, o.station);
        SetBit(slot.users, o.user);
      }
    }
    return;
  }
  AddBits(slot.stations, stations_.openBits);
  AddBits(slot.users, users_.openBits);
}

// The slice is final: the sessions open now were open in it too. A calendar slot keeps
// only its counts from here on.
void UsageTable::FinishSlice(int64_t slice) {
  const bool anyOpen = openSessions_ > 0;
  if (!weekly_ && !anyOpen && slots_.Find(slice) == nullptr) return;
  Slot& slot = SlotOf(slice);
  if (anyOpen) AddOpenSessions(slot);
  if (weekly_) return;
  slot.row.stations = CountBits(slot.stations);
  slot.row.users = CountBits(slot.users);
  Bits().swap(slot.stations);
  Bits().swap(slot.users);
}

// Hands on the calendar slots at the front that nothing can change any more.
void UsageTable::WriteFinalSlots() {
  const int64_t daysFinal = days_.first * 1440;
  while (slots_.count > 0) {
    const int64_t slice = slots_.first;
    Slot& slot = slots_[slice];
    if (slice >= nextFinal_ || (slice + 1) * sliceMinutes_ > daysFinal || slot.openLogins > 0) {
      return;
    }
    rows_.RowFinished(slot.row);
    slots_.PopFront();
    handedOn_ = true;
  }
}

// The data has reached a later minute: the slices and days before it are final.
void UsageTable::Advance(int64_t minute) {
  const int64_t slice = SliceOf(minute);
  advanceAt_ = (slice + 1) * sliceMinutes_;
  if (!started_) {
    started_ = true;
    nextFinal_ = lastTouched_ = slice;
    days_.first = FloorDivide(minute, 1440);
    days_.PushBack();
    return;
  }
  while (nextFinal_ < slice) FinishSlice(nextFinal_++);
  const int64_t day = FloorDivide(minute, 1440);
  while (days_.first < day) FinishDay();
  if (!weekly_) WriteFinalSlots();
}

// Entry's session opens at the login's minute.
[[gnu::always_inline]] inline UsageTable::OpenSession& UsageTable::Login(int entry, int64_t login,
                                                                        uint64_t stationKey,
                                                                        uint64_t userKey) {
  if (login >= advanceAt_) Advance(login);  // always before the first event
  if (open_.size() <= static_cast<size_t>(entry)) open_.resize(static_cast<size_t>(entry) + 1);
  OpenSession& o = open_[static_cast<size_t>(entry)];
  o.open = true;
  if (o.station < 0 || o.stationKey != stationKey) {
    o.stationKey = stationKey;
    o.station = Number(stations_, stationKey);
  }
  if (o.user < 0 || o.userKey != userKey) {
    o.userKey = userKey;
    o.user = Number(users_, userKey);
  }
  if (countOpen_) {
    CountOpen(stations_.open, stations_.openBits, o.station, 1);
    CountOpen(users_.open, users_.openBits, o.user, 1);
  } else {
    SetBit(openEntries_, entry);
  }
  ++openSessions_;
  const int64_t slice = SliceOf(login);
  lastTouched_ = std::max(lastTouched_, slice);
  o.login = login;
  o.firstSlice = slice;
  Slot& first = SlotOf(slice);
  ++first.row.sessionsStarted;
  ++first.openLogins;
  o.loginSlice = weekly_ ? slice : first.row.period;
  o.placedAt = std::max(login, days_.first * 1440);
  AddChange(o.placedAt, 1);
  return o;
}

// Entry's open session closes at the minute given, with the minutes the report added.
[[gnu::always_inline]] inline void UsageTable::Close(int entry, int64_t logout, int32_t minutes,
                                                     int32_t primeMinutes, SessionClose closedBy) {
  OpenSession& o = open_[static_cast<size_t>(entry)];
  const int64_t login = o.login;
  if (logout >= advanceAt_) Advance(logout);
  o.open = false;
  if (countOpen_) {
    CountOpen(stations_.open, stations_.openBits, o.station, -1);
    CountOpen(users_.open, users_.openBits, o.user, -1);
  } else {
    openEntries_[static_cast<size_t>(entry) >> 6] &= ~(uint64_t{1} << (entry & 63));
  }
  --openSessions_;
  Slot& first = SlotOf(o.loginSlice);
  --first.openLogins;
  // Most sessions stay in the slice of their login: all their minutes go there.
  const int64_t activeEnd = std::max(logout, login + 1);
  const bool oneSlice =
      o.loginSlice == o.firstSlice && activeEnd <= (o.firstSlice + 1) * sliceMinutes_;
  if (closedBy != SessionClose::kStillOpen) {
    if (!oneSlice && minutes > 0 && minutes == logout - login) {
      SplitMinutes(o.loginSlice, primeMinutes, login, logout);
    } else {
      first.row.connectedMinutes += minutes;
      first.row.primeMinutes += primeMinutes;
    }
  }
  if (oneSlice) {
    if (o.firstSlice >= nextFinal_) {
      SetBit(first.stations, o.station);
      SetBit(first.users, o.user);
    }
  } else {
    MarkActive(login, activeEnd, o.station, o.user);
  }
  AddChange(logout > login ? logout : o.placedAt, -1);
  // Splitting and marking may have added slots and moved the login's.
  if (!weekly_ && (oneSlice ? first : SlotOf(o.loginSlice)).openLogins == 0 &&
      o.loginSlice == slots_.first) {
    WriteFinalSlots();
  }
}

void UsageTable::SessionStarted(const LoggedSession& s) {
  Login(s.entry, MinuteIndex(s.login.end), KeyOf(s.nodeAddress), KeyOf(s.clientId));
}

void UsageTable::SessionEnded(const LoggedSession& s) {
  const size_t entry = static_cast<size_t>(s.entry);
  if (open_.size() <= entry || !open_[entry].open) SessionStarted(s);
  Close(s.entry, MinuteIndex(s.logout.end), s.minutes, s.primeMinutes, s.closedBy);
}

// The notes straight from the pairing, without a session record for each.
void UsageTable::TakeSessionNotes(LaterSessions&, SessionNotes& notes) {
  for (size_t i = 0; i < notes.count; ++i) {
    const SessionNote& note = notes.notes[i];
    if (note.kind == SessionNoteKind::kServer) continue;
    if (note.kind == SessionNoteKind::kStarted) {
      OpenSession& o = Login(note.entry, note.minute, KeyOf(note.login.nodeAddress),
                             KeyOf(note.login.clientId));
      o.source = note.detail;
      o.timeStamp = note.login.timeStamp;
    } else {
      Close(note.entry, note.minute, note.close.minutes, note.close.primeMinutes,
            static_cast<SessionClose>(note.detail));
    }
  }
  notes.count = 0;
  notes.servers.clear();
}

// The login note given back from the session open: the keys are the station's address and
// the user's ID as they were.
SessionNote UsageTable::NotedLoginOf(const LaterSessions&, int n) const {
  const OpenSession& o = open_[static_cast<size_t>(n)];
  SessionNote note{};
  note.kind = SessionNoteKind::kStarted;
  note.detail = o.source;
  note.entry = static_cast<uint16_t>(n);
  note.minute = static_cast<int32_t>(o.login);
  note.login.timeStamp = o.timeStamp;
  const uint32_t user = static_cast<uint32_t>(o.userKey);
  const uint32_t low = static_cast<uint32_t>(o.stationKey);
  const uint16_t high = static_cast<uint16_t>(o.stationKey >> 32);
  std::memcpy(note.login.clientId.data(), &user, 4);
  std::memcpy(note.login.nodeAddress.data(), &low, 4);
  std::memcpy(note.login.nodeAddress.data() + 4, &high, 2);
  return note;
}

void UsageTable::Finish() {
  if (started_) {
    while (nextFinal_ <= lastTouched_) FinishSlice(nextFinal_++);
    for (int64_t days = days_.count; days > 0; --days) FinishDay();
  }
  for (Slot& slot : weeks_) {
    slot.row.stations = CountBits(slot.stations);
    slot.row.users = CountBits(slot.users);
    rows_.RowFinished(slot.row);
  }
  for (; slots_.count > 0; slots_.PopFront()) rows_.RowFinished(slots_[slots_.first].row);
}

}  // namespace orvane
