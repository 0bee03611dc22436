// What the calendar says of one day, for the banner, the printout and
// `kivor calendar`: its 和暦, holiday and 六曜, as the options ask.
#pragma once

#include <string>

#include "diary/entry_date.h"

namespace kivor {

class HolidayBook;

struct CalendarOptions {
    bool colors = true;   // 祝日と土日を色で示す
    bool era = true;      // 和暦を表示
    bool gannen = true;   // 元年と書く
    bool rokuyo = false;  // 六曜を表示
};

struct DayCalendarText {
    std::string era;      // "令和8年" (CP932), empty when off or before 1873
    std::string holiday;  // the holiday's name (CP932), empty when none
    std::string rokuyo;   // "大安" (CP932), empty when off or outside 1962-2100

    // The parts that are not empty, with a space between: "令和8年 文化の日 大安".
    std::string Joined() const;
};

DayCalendarText DescribeDay(const EntryDate& date, const CalendarOptions& options);
// The same with the holidays kept in `holidays`, for a window that shows
// day after day.
DayCalendarText DescribeDay(const EntryDate& date, const CalendarOptions& options,
                            HolidayBook& holidays);

// The heading of a printed day (CP932): "2026年11月3日(火) 令和8年 文化の日";
// the 和暦 as the options ask, never the 六曜.
std::string DayHeadingText(const EntryDate& date, const CalendarOptions& options);

// The colour a day's label takes: Sundays and holidays red, Saturdays blue.
enum class DayTint : unsigned char { plain, holiday, saturday };
DayTint TintOf(const EntryDate& date, bool holiday);
// The same for a day of the weekday `weekday` (0 Sunday ... 6 Saturday).
DayTint TintOf(int weekday, bool holiday);

}  // namespace kivor
