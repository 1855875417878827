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
#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "analysis/session_log.h"
#include "analysis/time_apportioning.h"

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

class UsageTable : public SessionSink {
 public:
  UsageTable(UsagePeriod period, const WholePrimeWindow& prime);
  void SessionEnded(const LoggedSession& session) override;
  void ServerRecordRead(const ServerRecord&) override {}

  // The rows in period order: every day or hour from the first session's to the last, or
  // all 7 weekdays or 168 hours of the week. Call once, after the pass.
  std::vector<UsageRow> Rows();

 private:
  struct Bucket {
    UsageRow row;
    std::vector<uint64_t> stations, users;  // bit sets of dense station and user numbers
  };

  Bucket& BucketOfSlice(int64_t slice);
  void SplitMinutes(Bucket& first, const LoggedSession& s, int64_t from, int64_t to);
  void MarkActive(int64_t from, int64_t to, int station, int user);
  void AddOpenSpan(int64_t from, int64_t to);
  void FindPeaks();
  void NotePeak(int64_t minute, int64_t open);
  int Number(std::unordered_map<uint64_t, int>& numbers, uint64_t key);

  UsagePeriod period_;
  int64_t sliceMinutes_;  // 1440 or 60
  WholePrimeWindow prime_;
  // Calendar periods: buckets by slice from firstSlice_; a week's periods: all of them.
  std::deque<Bucket> buckets_;
  int64_t firstSlice_ = 0;
  bool anySession_ = false;
  std::unordered_map<uint64_t, int> stationNumbers_, userNumbers_;
  // Changes of the number of open sessions, per minute of each day touched.
  std::unordered_map<int64_t, std::vector<int32_t>> openingsByDay_;
  int64_t firstMinute_ = 0, endMinute_ = 0;  // the minutes any session is open in
  bool anyOpenSpan_ = false;
};

}  // namespace orvane
