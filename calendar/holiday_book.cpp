#include "calendar/holiday_book.h"

namespace kivor {

const YearHolidays& HolidayBook::Year(int year) {
    auto it = m_years.find(year);
    if (it == m_years.end()) it = m_years.emplace(year, YearHolidays(year)).first;
    return it->second;
}

}  // namespace kivor
