#include "diary/banner_text.h"

#include <string_view>

#include "diary/calendar_tree.h"
#include "diary/diary_texts.h"
#include "diary/entry_date.h"

namespace kivor {

namespace {

std::string_view Slice(std::string_view text, std::size_t pos, std::size_t len) {
    return pos < text.size() ? text.substr(pos, len) : std::string_view();
}

}  // namespace

BannerText MakeBannerText(const std::string& key, const CalendarOptions& options,
                          HolidayBook& holidays) {
    BannerText banner = MakeBannerText(key);
    // The calendar speaks of the date the weekday is of (a rolled-over key
    // names the day it rolls to).
    if (banner.weekday.empty()) return banner;
    banner.calendar = DescribeDay(ParseDateKey(key), options, holidays).Joined();
    return banner;
}

BannerText MakeBannerText(const std::string& key) {
    BannerText banner;
    if (key.empty()) return banner;

    // The date text keeps the key's characters as they stand.
    banner.date.append(Slice(key, 0, 4));
    banner.date += kYearMark();
    banner.date.append(Slice(key, 4, 2));
    banner.date += kMonthMark();
    banner.date.append(Slice(key, 6, 2));
    banner.date += kDayMark();

    // The weekday is that of the date rolled over as mktime rolls it (the
    // 31st of February is the 2nd of March); a year outside the calendar we
    // keep shows none.
    const EntryDate date = ParseDateKey(key);
    if (date.year >= kFirstSupportedDate.year && date.year <= kLastSupportedDate.year) {
        banner.weekday = BannerWeekdayName(date.Weekday());
    }
    return banner;
}

}  // namespace kivor
