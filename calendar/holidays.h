// The public holidays of Japan as the law on them stood on each date, from
// its start on 1948-07-20 to 2150: the fixed and Monday holidays with the
// years each rule held, the equinoxes, the substitute holiday (振替休日),
// the day between two holidays (休日), the moved days of 2020 and 2021 and
// the one-off days. Outside that span no day is a holiday.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "diary/entry_date.h"

namespace kivor {

inline constexpr EntryDate kFirstHolidayDate{1948, 7, 20};
inline constexpr int kLastHolidayYear = 2150;

// The day of March (vernal) or September (autumnal) of the equinox holiday
// of `year`, 1900-2150, by the standard formula with its fractions truncated.
int VernalEquinoxDay(int year);
int AutumnalEquinoxDay(int year);

struct Holiday {
    EntryDate date;
    std::string name;  // CP932
};

// Every holiday of one year, worked out once; the look-up of a day costs an
// index.
class YearHolidays {
  public:
    explicit YearHolidays(int year);

    int Year() const { return m_year; }
    // The holiday's name (CP932), or nullptr when the day is no holiday.
    const std::string* NameOf(int month, int day) const;
    bool IsHoliday(int month, int day) const { return NameOf(month, day) != nullptr; }
    // The holidays in date order.
    std::vector<Holiday> All() const;

  private:
    int m_year;
    std::array<uint8_t, 12 * 31> m_names{};  // 0: none; else an index into the name table
};

// The holiday's name of one date (CP932), empty when it is none. Works the
// year out on each call: for many days of a year, keep a YearHolidays.
std::string HolidayNameOf(const EntryDate& date);

}  // namespace kivor
