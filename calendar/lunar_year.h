// The 旧暦 of every day of one Gregorian year, from ICU's answers for about
// thirteen days: a lunar month has 29 or 30 days, so ICU's date 30 days after
// a month's first day tells where the next month begins and what it is
// called; the day of the month is then counted.
#pragma once

#include <optional>
#include <vector>

#include "calendar/japanese_date.h"
#include "diary/entry_date.h"

namespace kivor {

class LunarYear {
  public:
    // A year outside kFirstLunarYear-kLastLunarYear has no days.
    explicit LunarYear(int year);

    // What ReckonLunarDate says of `date`, a day of this year.
    std::optional<LunarDate> On(const EntryDate& date) const;

  private:
    struct Month {
        long first;  // its first day, EntryDate::DaysSinceEpoch
        int month;
        bool leap;
    };
    int m_year;
    bool m_tabled = false;        // false: ICU gave no table; ask it day by day
    std::vector<Month> m_months;  // in date order, the first holding January 1
};

}  // namespace kivor
