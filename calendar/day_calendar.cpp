/*
 * Builds the words the calendar gives for one day and the colour of its label. Each public
 * DescribeDay finds the holiday name in its own way: one works the year out on every call, the
 * other reads a HolidayBook. Both hand that name to one private DescribeDay, which adds the era
 * and the rokuyo as the options ask. DayHeadingText reuses the same path with the rokuyo turned
 * off.
 */
#include "calendar/day_calendar.h"

#include "calendar/holiday_book.h"
#include "calendar/holidays.h"
#include "calendar/japanese_date.h"
#include "diary/diary_texts.h"

namespace kivor {

std::string DayCalendarText::Joined() const {
    std::string joined;
    // The order is fixed: era, then holiday, then rokuyo. A space goes in only between two
    // non-empty parts, so three empty parts give an empty string.
    for (const std::string* part : {&era, &holiday, &rokuyo}) {
        if (part->empty()) continue;
        if (!joined.empty()) joined += ' ';
        joined += *part;
    }
    return joined;
}

namespace {

DayCalendarText DescribeDay(const EntryDate& date, const CalendarOptions& options,
                            std::string holiday) {
    DayCalendarText text;
    // The holiday is kept whatever the options say; only the era and the rokuyo can be switched
    // off.
    text.holiday = std::move(holiday);
    if (options.era) {
        if (const std::optional<EraDate> era = EraDateOf(date))
            text.era = EraYearText(*era, options.gannen);
    }
    if (options.rokuyo) {
        if (const std::optional<LunarDate> lunar = LunarDateOf(date))
            text.rokuyo = RokuyoName(RokuyoIndex(*lunar));
    }
    return text;
}

}  // namespace

DayCalendarText DescribeDay(const EntryDate& date, const CalendarOptions& options) {
    return DescribeDay(date, options, HolidayNameOf(date));
}

DayCalendarText DescribeDay(const EntryDate& date, const CalendarOptions& options,
                            HolidayBook& holidays) {
    const std::string* name = holidays.NameOf(date);
    // A null name from the book becomes an empty holiday.
    return DescribeDay(date, options, name ? *name : std::string());
}

std::string DayHeadingText(const EntryDate& date, const CalendarOptions& options) {
    std::string heading = std::to_string(date.year) + kYearMark() + std::to_string(date.month) +
                          kMonthMark() + std::to_string(date.day) + kDayMark() + "(" +
                          BannerWeekdayName(date.Weekday()) + ")";
    CalendarOptions words = options;
    words.rokuyo = false;
    const std::string calendar = DescribeDay(date, words).Joined();
    // The calendar words are appended only when some part is set, so a day with nothing to add
    // gets no trailing space.
    if (!calendar.empty()) heading += " " + calendar;
    return heading;
}

DayTint TintOf(const EntryDate& date, bool holiday) {
    return TintOf(date.Weekday(), holiday);
}

DayTint TintOf(int weekday, bool holiday) {
    // The holiday test comes first, so a holiday that falls on a Saturday takes the holiday tint,
    // not the Saturday one.
    if (holiday || weekday == 0) return DayTint::holiday;
    if (weekday == 6) return DayTint::saturday;
    return DayTint::plain;
}

}  // namespace kivor
