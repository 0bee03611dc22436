// What the date banner shows for a DateKey.
#pragma once

#include <string>

#include "calendar/day_calendar.h"
#include "platform/cp932.h"

namespace kivor {

struct BannerText {
    std::string date;  // CP932: year + "年" + month + "月" + day + "日", characters as they stand
    std::string weekday;  // CP932: one of 日月火水木金土, "" when the date has no weekday
    // CP932: what the calendar says of the day, as the options ask
    // ("令和8年 文化の日 友引"); "" without a weekday or when it says nothing.
    std::string calendar;
};

// The empty key gives two empty texts. Otherwise the key's characters 1-4,
// 5-6 and 7-8 form the date text, and the weekday is that of the date read
// with atoi and rolled over as the C library does (20040231 is a Tuesday,
// the 2nd of March). A year outside 1900-9999 after roll-over shows no weekday.
// Without options the calendar's text stays empty.
BannerText MakeBannerText(const std::string& key);
BannerText MakeBannerText(const std::string& key, const CalendarOptions& options,
                          HolidayBook& holidays);

}  // namespace kivor
