#include "calendar/lunar_year.h"

namespace kivor {

LunarYear::LunarYear(int year) : m_year(year) {
    if (year < kFirstLunarYear || year > kLastLunarYear) return;
    const EntryDate january1{year, 1, 1};
    const long begin = january1.DaysSinceEpoch();
    const long end = EntryDate{year + 1, 1, 1}.DaysSinceEpoch();

    const std::optional<LunarDate> opening = ReckonLunarDate(january1);
    if (!opening || opening->day < 1 || opening->day > 30) return;
    long first = begin - (opening->day - 1);
    m_months.push_back({first, opening->month, opening->leap});
    // A month that begins by the year's last day but one may reach into
    // the next year: ICU is asked for a day of the next year then.
    while (first + 29 < end) {
        const std::optional<LunarDate> later =
            ReckonLunarDate(january1.AddDays(first + 30 - begin));
        if (!later || (later->day != 1 && later->day != 2)) {
            m_months.clear();
            return;
        }
        first += later->day == 1 ? 30 : 29;
        m_months.push_back({first, later->month, later->leap});
    }
    m_tabled = true;
}

std::optional<LunarDate> LunarYear::On(const EntryDate& date) const {
    if (date.year < kFirstLunarYear || date.year > kLastLunarYear) return std::nullopt;
    if (!m_tabled || date.year != m_year) return ReckonLunarDate(date);
    const long number = date.DaysSinceEpoch();
    for (auto month = m_months.rbegin(); month != m_months.rend(); ++month)
        if (month->first <= number)
            return LunarDate{month->month, static_cast<int>(number - month->first) + 1,
                             month->leap};
    return ReckonLunarDate(date);
}

}  // namespace kivor
