// The 和暦, the 旧暦 and the 六曜 from ICU's calendars, and the day's text
// the banner and the printout show.
#include "calendar/japanese_date.h"

#include <gtest/gtest.h>

#include "calendar/day_calendar.h"
#include "platform/cp932.h"

namespace kivor {
namespace {

std::string EraText(const EntryDate& date, bool gannen) {
    const std::optional<EraDate> era = EraDateOf(date);
    return era ? Cp932ToUtf8Lossy(EraYearText(*era, gannen)) : std::string("-");
}

TEST(JapaneseEra, EraBoundariesAndTheFirstYear) {
    struct Case {
        EntryDate date;
        const char* gannen;
        const char* numbered;
    } const cases[] = {
        {{1873, 1, 1}, "明治6年", "明治6年"},
        {{1912, 7, 30}, "大正元年", "大正1年"},
        {{1926, 12, 25}, "昭和元年", "昭和1年"},
        {{1989, 1, 7}, "昭和64年", "昭和64年"},
        {{1989, 1, 8}, "平成元年", "平成1年"},
        {{2019, 4, 30}, "平成31年", "平成31年"},
        {{2019, 5, 1}, "令和元年", "令和1年"},
        {{2026, 11, 3}, "令和8年", "令和8年"},
        // Before the solar calendar: nothing, never a guess.
        {{1872, 12, 31}, "-", "-"},
        {{1900, 1, 1}, "明治33年", "明治33年"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EraText(c.date, true), c.gannen) << c.date.year << "-" << c.date.month;
        EXPECT_EQ(EraText(c.date, false), c.numbered) << c.date.year << "-" << c.date.month;
    }
}

TEST(LunarCalendar, OldDatesAndRokuyoOfPublishedCalendars) {
    struct Case {
        EntryDate date;
        const char* lunar;
        const char* rokuyo;
    } const cases[] = {
        // Reckoned at UTC+9: at UTC+8 this day would be 9月29日 先勝.
        {{2026, 11, 7}, "9月28日", "赤口"},
        {{2026, 11, 3}, "9月24日", "友引"},
        {{2026, 2, 17}, "1月1日", "先勝"},
        {{2025, 1, 29}, "1月1日", "先勝"},
        {{2023, 3, 22}, "閏2月1日", "友引"},  // a leap month counts as its month
        {{2024, 12, 31}, "12月1日", "赤口"},
        {{2024, 2, 10}, "1月1日", "先勝"},
        // 2017's leap month was the fifth in Japan (the sixth at UTC+8).
        {{2017, 6, 24}, "閏5月1日", "大安"},
        {{2017, 7, 23}, "6月1日", "赤口"},
    };
    for (const Case& c : cases) {
        const std::optional<LunarDate> lunar = LunarDateOf(c.date);
        ASSERT_TRUE(lunar) << c.date.year;
        EXPECT_EQ(Cp932ToUtf8Lossy(LunarDateText(*lunar)), c.lunar) << c.date.year;
        EXPECT_EQ(Cp932ToUtf8Lossy(RokuyoName(RokuyoIndex(*lunar))), c.rokuyo) << c.date.year;
    }
    // Outside 1962-2100 nothing is shown.
    EXPECT_FALSE(LunarDateOf({1961, 12, 31}));
    EXPECT_FALSE(LunarDateOf({2101, 1, 1}));
}

TEST(DayCalendar, TheBannersTextFollowsTheOptions) {
    struct Case {
        EntryDate date;
        CalendarOptions options;
        const char* text;
    } const cases[] = {
        {{2026, 11, 3}, {true, true, true, true}, "令和8年 文化の日 友引"},
        {{2026, 11, 3}, {true, true, true, false}, "令和8年 文化の日"},
        {{2026, 11, 3}, {true, false, true, false}, "文化の日"},
        {{2019, 5, 1}, {true, true, false, false}, "令和1年 天皇の即位の日"},
        {{2019, 5, 1}, {true, true, true, false}, "令和元年 天皇の即位の日"},
        {{2026, 11, 4}, {true, true, true, false}, "令和8年"},
        {{1960, 1, 1}, {true, true, true, true}, "昭和35年 元日"},  // no 六曜 before 1962
        {{1872, 1, 1}, {true, true, true, true}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cp932ToUtf8Lossy(DescribeDay(c.date, c.options).Joined()), c.text)
            << c.date.year << "-" << c.date.month << "-" << c.date.day;
}

TEST(DayCalendar, SundaysAndHolidaysAreRedSaturdaysBlue) {
    EXPECT_EQ(TintOf({2026, 11, 1}, false), DayTint::holiday);   // Sunday
    EXPECT_EQ(TintOf({2026, 11, 3}, true), DayTint::holiday);    // Tuesday, 文化の日
    EXPECT_EQ(TintOf({2026, 11, 7}, false), DayTint::saturday);  // Saturday
    EXPECT_EQ(TintOf({2026, 11, 6}, false), DayTint::plain);
    EXPECT_EQ(TintOf({1991, 5, 4}, true), DayTint::holiday);  // a Saturday holiday is red
}

}  // namespace
}  // namespace kivor
