// The holidays: whole years against the published lists, and the days each
// rule began, ended or moved.
#include "calendar/holidays.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp932.h"

namespace kivor {
namespace {

// "MM-DD name" for each holiday of the year, in order.
std::vector<std::string> ListOf(int year) {
    std::vector<std::string> list;
    for (const Holiday& h : YearHolidays(year).All()) {
        char date[8];
        std::snprintf(date, sizeof date, "%02d-%02d ", h.date.month, h.date.day);
        list.push_back(date + Cp932ToUtf8Lossy(h.name));
    }
    return list;
}

std::string NameOn(int year, int month, int day) {
    return Cp932ToUtf8Lossy(HolidayNameOf({year, month, day}));
}

struct YearCase {
    int year;
    std::vector<std::string> holidays;
};

TEST(Holidays, WholeYearsMatchThePublishedLists) {
    const YearCase cases[] = {
        {2026,
         {"01-01 元日", "01-12 成人の日", "02-11 建国記念の日", "02-23 天皇誕生日",
          "03-20 春分の日", "04-29 昭和の日", "05-03 憲法記念日", "05-04 みどりの日",
          "05-05 こどもの日", "05-06 振替休日", "07-20 海の日", "08-11 山の日", "09-21 敬老の日",
          "09-22 休日", "09-23 秋分の日", "10-12 スポーツの日", "11-03 文化の日",
          "11-23 勤労感謝の日"}},
        {2027,
         {"01-01 元日", "01-11 成人の日", "02-11 建国記念の日", "02-23 天皇誕生日",
          "03-21 春分の日", "03-22 振替休日", "04-29 昭和の日", "05-03 憲法記念日",
          "05-04 みどりの日", "05-05 こどもの日", "07-19 海の日", "08-11 山の日", "09-20 敬老の日",
          "09-23 秋分の日", "10-11 スポーツの日", "11-03 文化の日", "11-23 勤労感謝の日"}},
        // The change of emperor: no 天皇誕生日, the enthronement and the days
        // between it and the holidays around it.
        {2019, {"01-01 元日",       "01-14 成人の日",    "02-11 建国記念の日",   "03-21 春分の日",
                "04-29 昭和の日",   "04-30 休日",        "05-01 天皇の即位の日", "05-02 休日",
                "05-03 憲法記念日", "05-04 みどりの日",  "05-05 こどもの日",     "05-06 振替休日",
                "07-15 海の日",     "08-11 山の日",      "08-12 振替休日",       "09-16 敬老の日",
                "09-23 秋分の日",   "10-14 体育の日",    "10-22 即位礼正殿の儀", "11-03 文化の日",
                "11-04 振替休日",   "11-23 勤労感謝の日"}},
        // The Games' years: days moved by their own laws.
        {2020,
         {"01-01 元日", "01-13 成人の日", "02-11 建国記念の日", "02-23 天皇誕生日",
          "02-24 振替休日", "03-20 春分の日", "04-29 昭和の日", "05-03 憲法記念日",
          "05-04 みどりの日", "05-05 こどもの日", "05-06 振替休日", "07-23 海の日",
          "07-24 スポーツの日", "08-10 山の日", "09-21 敬老の日", "09-22 秋分の日",
          "11-03 文化の日", "11-23 勤労感謝の日"}},
        {2021,
         {"01-01 元日", "01-11 成人の日", "02-11 建国記念の日", "02-23 天皇誕生日",
          "03-20 春分の日", "04-29 昭和の日", "05-03 憲法記念日", "05-04 みどりの日",
          "05-05 こどもの日", "07-22 海の日", "07-23 スポーツの日", "08-08 山の日",
          "08-09 振替休日", "09-20 敬老の日", "09-23 秋分の日", "11-03 文化の日",
          "11-23 勤労感謝の日"}},
        // The law's first year began on 07-20.
        {1948, {"09-23 秋分の日", "11-03 文化の日", "11-23 勤労感謝の日"}},
    };
    for (const YearCase& c : cases) EXPECT_EQ(ListOf(c.year), c.holidays) << c.year;
}

struct DayCase {
    int year, month, day;
    const char* name;  // "" for an ordinary day
};

TEST(Holidays, EachRuleHoldsForItsYears) {
    const DayCase cases[] = {
        // 成人の日: the 15th until 1999, then the second Monday.
        {1999, 1, 15, "成人の日"},
        {2000, 1, 15, ""},
        {2000, 1, 10, "成人の日"},
        // 建国記念の日 from 1967.
        {1966, 2, 11, ""},
        {1967, 2, 11, "建国記念の日"},
        // 4/29 and the emperor's birthday.
        {1988, 4, 29, "天皇誕生日"},
        {1989, 4, 29, "みどりの日"},
        {1989, 12, 23, "天皇誕生日"},
        {2006, 4, 29, "みどりの日"},
        {2007, 4, 29, "昭和の日"},
        {2007, 5, 4, "みどりの日"},
        {2018, 12, 23, "天皇誕生日"},
        {2019, 12, 23, ""},
        {2019, 2, 23, ""},
        // 海の日: 7/20 from 1996, the third Monday from 2003.
        {1995, 7, 20, ""},
        {1996, 7, 20, "海の日"},
        {2002, 7, 20, "海の日"},
        {2003, 7, 20, ""},
        {2003, 7, 21, "海の日"},
        // 敬老の日 and 体育の日 from 1966, Mondays from 2003 and 2000.
        {1965, 9, 15, ""},
        {1966, 9, 15, "敬老の日"},
        {2002, 9, 16, "振替休日"},
        {2003, 9, 15, "敬老の日"},
        {1966, 10, 10, "体育の日"},
        {1999, 10, 11, "振替休日"},
        {2000, 10, 9, "体育の日"},
        {2019, 10, 14, "体育の日"},
        {2022, 10, 10, "スポーツの日"},
        // 山の日 from 2016.
        {2015, 8, 11, ""},
        {2016, 8, 11, "山の日"},
        // The equinoxes, whose formula truncates: flooring would give 1960's
        // 春分 a day later (and 1948's 秋分, in the list above).
        {1960, 3, 20, "春分の日"},
        {1960, 3, 21, ""},
        {1955, 9, 24, "秋分の日"},
        {1979, 9, 24, "秋分の日"},
        {2100, 3, 20, "春分の日"},
        {2150, 9, 23, "秋分の日"},
        // 振替休日: none before 1973-04-12, the Monday after from then.
        {1973, 2, 12, ""},
        {1973, 4, 30, "振替休日"},
        // 2006: a Sunday's holiday before another holiday moves nowhere.
        {2006, 5, 3, "憲法記念日"},
        {2008, 5, 6, "振替休日"},  // 2007 on: the first day that is no holiday
        // 休日: from 1985-12-27, not on a Sunday nor on a 振替休日.
        {1986, 5, 4, ""},  // a Sunday
        {1987, 5, 4, "振替休日"},
        {1988, 5, 4, "休日"},
        {1991, 5, 4, "休日"},  // a Saturday counts
        {2009, 9, 22, "休日"},
        {2015, 9, 22, "休日"},
        // The days of one year only.
        {1959, 4, 10, "皇太子明仁親王の結婚の儀"},
        {1989, 2, 24, "昭和天皇の大喪の礼"},
        {1990, 11, 12, "即位礼正殿の儀"},
        {1993, 6, 9, "皇太子徳仁親王の結婚の儀"},
        // Outside the law's span.
        {1948, 5, 5, ""},
        {1947, 11, 3, ""},
        {2151, 1, 1, ""},
        // A 振替休日 that crosses into the next year's first days.
        {2023, 1, 2, "振替休日"},
    };
    for (const DayCase& c : cases)
        EXPECT_EQ(NameOn(c.year, c.month, c.day), c.name)
            << c.year << "-" << c.month << "-" << c.day;
}

TEST(Holidays, EquinoxFormulaTruncatesTowardZero) {
    // For 1900-1979 (y - 1983) / 4 is negative; truncating and flooring part
    // there (1900, 1948, 1960), and the constants change in 1980 and 2100.
    struct Case {
        int year, vernal, autumnal;
    } const cases[] = {{1900, 21, 23}, {1948, 21, 23}, {1955, 21, 24}, {1960, 20, 23},
                       {1979, 21, 24}, {1980, 20, 23}, {2026, 20, 23}, {2027, 21, 23},
                       {2099, 20, 23}, {2100, 20, 23}, {2150, 21, 23}};
    for (const Case& c : cases) {
        EXPECT_EQ(VernalEquinoxDay(c.year), c.vernal) << c.year;
        EXPECT_EQ(AutumnalEquinoxDay(c.year), c.autumnal) << c.year;
    }
}

}  // namespace
}  // namespace kivor
