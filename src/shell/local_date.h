// local_date.h: today's local calendar date, as the daily start count and the
// banner carousel need it, through a replaceable source so that tests can set
// the date.
#pragma once

#include <functional>

namespace gb {

struct LocalDate {
  int year = 1970;
  int day_of_year = 1;  // 1-based: 1 January is 1, 31 December 365 or 366
  int day_of_month = 1;  // 1..31
};

// The local date from the system clock.
LocalDate system_local_date();

// Where the game takes today's date from (tests replace it; an empty function
// falls back to the system clock).
inline std::function<LocalDate()> local_date_source;

LocalDate today();

// The stored day stamp: year * 365 + day of year. The day after 31 December
// of a leap year (366) gives the same stamp as that day, (year + 1) * 365 + 1.
inline int day_stamp(const LocalDate& d) { return d.year * 365 + d.day_of_year; }

}  // namespace gb
