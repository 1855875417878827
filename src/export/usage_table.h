// `orvane usage`: the sessions of a run counted per period — each day, each hour, each
// weekday or each hour of the week (the last two over every week of the data).
//
// For every period: the sessions started in it; the connected minutes and prime minutes of
// the sessions that the report counts, each session split at the period's boundaries (so
// that the rows add up to the report's totals); the distinct stations and users with a
// session open in it; and the peak number of sessions open at once, with the minute it was
// first reached. A session is open from its login minute up to, not including, its closing
// minute, so one that ends at the minute another starts does not overlap it; a session still
// open at the end counts up to the end of the data (it adds no minutes, as in the report).
//
// The table takes the logins and closes as the pass hands them on, in time order, and hands
// each day or hour on as soon as it is final: when the data has moved past it (no later
// event can open or close a session in it) and no session still open logged in before its
// end (that session's minutes, still unknown, belong to it). So memory holds the periods of
// the longest session still open, and the per-minute counts and the sets of stations and
// users only of the period the data is in. The hours and days of the week are written at
// the end.
//
// Data out of time order (an event dated before a later one) is counted from the earliest
// period not yet final: a session that logs in before it adds its login, minutes and open
// count there; the sets of stations and users of the final periods stay as they were.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "analysis/session_log.h"
#include "analysis/time_apportioning.h"
#include "export/local_time.h"

namespace orvane {

enum class UsagePeriod { kDay, kHour, kWeekday, kHourOfWeek };

struct UsageRow {
  // The period: the day number (kDay); day number x 24 + hour (kHour); the weekday, Monday 0
  // (kWeekday); weekday x 24 + hour (kHourOfWeek).
  int64_t period = 0;
  int64_t sessionsStarted = 0;
  int64_t connectedMinutes = 0;
  int64_t primeMinutes = 0;
  int64_t stations = 0;
  int64_t users = 0;
  int64_t peakSessions = 0;
  int64_t peakMinute = 0;  // MinuteIndex of the first minute at the peak, when it is above 0
};

// Where the rows go, one at a time in period order.
class UsageRowSink {
 public:
  virtual ~UsageRowSink() = default;
  virtual void RowFinished(const UsageRow& row) = 0;
};

// A sink that keeps the rows.
class UsageRowList : public UsageRowSink {
 public:
  void RowFinished(const UsageRow& row) override { rows.push_back(row); }
  std::vector<UsageRow> rows;
};

class UsageTable : public SessionSink {
 public:
  UsageTable(UsagePeriod period, const WholePrimeWindow& prime, UsageRowSink& rows);
  void SessionStarted(const LoggedSession& session) override;
  void SessionEnded(const LoggedSession& session) override;
  void ServerRecordRead(const ServerRecord&) override {}
  // Counted on the reading thread, beside the pairing: nothing here is shared.
  bool TakesSessionsLater() const override { return true; }
  void TakeSessionNotes(LaterSessions& later, SessionNotes& notes) override;
  SessionNote NotedLoginOf(const LaterSessions& later, int n) const override;

  // Hands on the rows not yet handed on, in period order: every day or hour from the first
  // session's to the last, or all 7 weekdays or 168 hours of the week. Call once, after the
  // pass.
  void Finish();

 private:
  using Bits = std::vector<uint64_t>;  // a set of dense station or user numbers
  struct Slot {
    UsageRow row;
    int64_t openLogins = 0;  // sessions still open that logged in in it
    Bits stations, users;    // until the slice is final
  };
  // Items numbered by consecutive numbers from first, in a ring whose size is a power of 2.
  template <typename T>
  struct Ring {
    std::vector<T> items = std::vector<T>(4);
    size_t mask = 3;  // items.size() - 1
    int64_t first = 0, count = 0;
    T& operator[](int64_t n) { return items[static_cast<size_t>(n) & mask]; }
    T* Find(int64_t n) {
      return static_cast<uint64_t>(n - first) < static_cast<uint64_t>(count) ? &(*this)[n]
                                                                             : nullptr;
    }
    T& PushBack();  // a new item after the last
    T& PushFront();
    void PopFront() { ++first, --count; }
    void MakeRoom();
  };
  struct OpenSession {  // by entry: the session open, and the last numbers it had
    bool open = false;
    uint8_t source = 0;                   // of its login note: the source file
    std::array<uint8_t, 6> timeStamp{};  // of its login note
    int32_t station = -1, user = -1;
    uint64_t stationKey = 0, userKey = 0;
    int64_t login = 0;       // its login's MinuteIndex
    int64_t firstSlice = 0;  // of its login
    int64_t loginSlice = 0;  // where its login is counted
    int64_t placedAt = 0;    // the minute its open count starts
  };
  // Dense numbers for stations or users (an open-addressed table of the keys), with how
  // many sessions of each are open and the set of those with one.
  struct Numbering {
    struct Cell {
      uint64_t key = 0;
      int32_t number = -1;
    };
    std::vector<Cell> cells = std::vector<Cell>(1024);
    int32_t count = 0;
    std::vector<int32_t> open;
    Bits openBits;
  };
  using DayChanges = std::array<int32_t, 1440>;

  void Advance(int64_t minute);
  void FinishSlice(int64_t slice);
  void AddOpenSessions(Slot& slot);
  void FinishDay();
  void WriteFinalSlots();
  Slot& SlotOf(int64_t slice) {
    if (weekly_) {
      const uint64_t offset = static_cast<uint64_t>(slice - weekStart_);
      if (offset < weekSlices_) return weeks_[offset];
    } else if (Slot* slot = slots_.Find(slice)) {
      return *slot;
    }
    return OtherSlot(slice);
  }
  Slot& OtherSlot(int64_t slice);
  OpenSession& Login(int entry, int64_t login, uint64_t stationKey, uint64_t userKey);
  void Close(int entry, int64_t logout, int32_t minutes, int32_t primeMinutes,
             SessionClose closedBy);
  void SplitMinutes(int64_t firstSlice, int32_t primeMinutes, int64_t from, int64_t to);
  void MarkActive(int64_t from, int64_t to, int station, int user);
  void AddChange(int64_t minute, int32_t by) {
    const uint64_t offset = static_cast<uint64_t>(minute - days_.first * 1440);
    if (offset < 1440) [[likely]] {
      days_[days_.first][offset] += by;
    } else {
      AddChangeElsewhere(minute, by);
    }
  }
  void AddChangeElsewhere(int64_t minute, int32_t by);
  int64_t SliceOf(int64_t minute) const {  // FloorDivide(minute, sliceMinutes_)
    return sliceMinutes_ == 1440 ? FloorDivide(minute, 1440) : FloorDivide(minute, 60);
  }
  void NotePeak(int64_t minute, int64_t open);
  static int Number(Numbering& numbering, uint64_t key);

  UsagePeriod period_;
  bool weekly_;
  int64_t sliceMinutes_;  // 1440 or 60
  bool countOpen_;        // the stations and users open are counted (else looked up)
  WholePrimeWindow prime_;
  UsageRowSink& rows_;
  bool started_ = false;   // an event has been seen: the fields below are set
  bool handedOn_ = false;  // a calendar row has been handed on
  // The first minute of the slice after the one of the latest login or close: a login or
  // close from it on makes slices and days final.
  int64_t advanceAt_ = INT64_MIN;
  int64_t nextFinal_ = 0;    // the first slice whose stations and users are still counted
  int64_t lastTouched_ = 0;  // the last slice a session is active in
  // Calendar periods: the slots not handed on. A week's periods: weeks_, all of them.
  Ring<Slot> slots_;
  std::vector<Slot> weeks_;
  uint64_t weekSlices_ = 0;  // 7 or 168
  int64_t weekStart_ = 0;    // the first slice of the week last counted in
  // Changes of the number of open sessions, per minute of the days from days_.first on
  // (the earlier ones are final; the first is always there); openBefore_ sessions are open
  // when that day begins.
  Ring<DayChanges> days_;
  int64_t openBefore_ = 0;
  std::vector<OpenSession> open_;  // by entry number
  Bits openEntries_;               // the entries with a session open
  int64_t openSessions_ = 0;
  Numbering stations_, users_;
};

}  // namespace orvane
