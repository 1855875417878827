// The moment of a login or logout as session arithmetic reads it from an event time text
// ("dd/mm/yy hh:mm..."): the date as whole numbers, the time of day as read. Read once per
// session end rather than field by field in every computation.
#pragma once

#include <string_view>

namespace orvane {

struct EventMoment {
  std::string_view text;             // the text read, for its date part (characters 1-8)
  int day = 0, month = 0, year = 0;  // each field read and rounded to a whole number
  float hour = 0, minute = 0;        // as read, compared as (hour, minute) pairs
  int dayNumber = 0;                 // DayNumber(day, month, year)
};

// The moment of the fields given, read from text: the day number added.
EventMoment MakeEventMoment(std::string_view text, int day, int month, int year, float hour,
                            float minute);

// DayNumber of the date fields as an event time gives them, from a table for two-digit years.
int DayNumberOfEventDate(int day, int month, int year);

// Reads the fields of an event time by the number-reading rule; fields missing from a short
// text read 0. The moment refers to the text, which must outlive it.
EventMoment ReadEventMoment(std::string_view text);

// Whole minutes from one moment to another, seconds ignored: the same as MinutesBetween of
// their texts.
int MinutesBetween(const EventMoment& from, const EventMoment& to);

}  // namespace orvane
