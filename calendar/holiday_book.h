// The holidays of the years a window shows, each year worked out once when
// first asked for: a tree of a hundred years colours its days from it
// without working out a holiday per paint.
#pragma once

#include <map>

#include "calendar/day_calendar.h"
#include "calendar/holidays.h"

namespace kivor {

class HolidayBook {
  public:
    const YearHolidays& Year(int year);
    // The holiday's name (CP932), or nullptr.
    const std::string* NameOf(const EntryDate& date) {
        return Year(date.year).NameOf(date.month, date.day);
    }
    DayTint Tint(const EntryDate& date) { return TintOf(date, NameOf(date) != nullptr); }

  private:
    std::map<int, YearHolidays> m_years;
};

}  // namespace kivor
