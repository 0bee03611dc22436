// The holidays of the years a window shows, each year worked out once when
// first asked for, with the colour of each of its days: a tree of a hundred
// years colours its days from it at the cost of an index per paint.
#pragma once

#include <array>
#include <map>

#include "calendar/day_calendar.h"
#include "calendar/holidays.h"

namespace kivor {

class HolidayBook {
  public:
    const YearHolidays& Year(int year) { return Book(year).holidays; }
    // The holiday's name (CP932), or nullptr.
    const std::string* NameOf(const EntryDate& date) {
        return Year(date.year).NameOf(date.month, date.day);
    }
    // TintOf the date; `date` is a real date.
    DayTint Tint(const EntryDate& date) {
        return Book(date.year).tints[static_cast<size_t>((date.month - 1) * 31 + date.day - 1)];
    }

  private:
    struct YearBook {
        explicit YearBook(int year);
        YearHolidays holidays;
        std::array<DayTint, 12 * 31> tints{};  // by (month - 1) * 31 + day - 1
    };
    std::map<int, YearBook> m_years;
    // The year asked for last: the days of a year are mostly asked for in a row.
    const YearBook* m_last = nullptr;

    const YearBook& Book(int year);
};

}  // namespace kivor
