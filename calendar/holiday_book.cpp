/*
 * Caches each year's holidays and each day's label tint, so a paint reads one slot of a table.
 */
#include "calendar/holiday_book.h"

namespace kivor {

HolidayBook::YearBook::YearBook(int year) : holidays(year) {
    for (int month = 1; month <= 12; ++month) {
        const int days = NormalizeDate(year, month + 1, 0).day;
        int weekday = EntryDate{year, month, 1}.Weekday();
        // The weekday is read once per month and then stepped mod 7. Slots past the month's end
        // stay plain.
        for (int day = 1; day <= days; ++day, weekday = (weekday + 1) % 7) {
            tints[static_cast<size_t>((month - 1) * 31 + day - 1)] =
                TintOf(weekday, holidays.IsHoliday(month, day));
        }
    }
}

const HolidayBook::YearBook& HolidayBook::Book(int year) {
    // A map node stays in place when others are inserted, so m_last remains valid.
    if (m_last && m_last->holidays.Year() == year) return *m_last;
    auto it = m_years.find(year);
    if (it == m_years.end()) it = m_years.emplace(year, YearBook(year)).first;
    m_last = &it->second;
    return *m_last;
}

}  // namespace kivor
