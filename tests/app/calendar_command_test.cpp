// kivor calendar as the user runs it: the built program, with no display,
// in any locale; its lines, the 元年 option of the diary folder, and the
// dates it refuses.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>

#include "support/program_run.h"
#include "support/temp_dir.h"

namespace kivor::test {
namespace {

using Outcome = ProgramOutcome;

class CalendarCommandTest : public ::testing::Test {
  protected:
    Outcome Run(std::vector<std::string> args, const char* locale = "C.UTF-8") {
        args.insert(args.begin(), {"calendar", "--folder", dir.Path()});
        return RunProgram(KIVOR_BINARY, args, out.Path(), locale);
    }

    TempDir dir, out;
};

TEST_F(CalendarCommandTest, oneTabSeparatedLinePerDayInUtf8WhateverTheLocale) {
    const std::string expected =
        "2019-04-30\t火\t平成31年4月30日\t3月26日\t仏滅\t休日\n"
        "2019-05-01\t水\t令和元年5月1日\t3月27日\t大安\t天皇の即位の日\n"
        "2019-05-02\t木\t令和元年5月2日\t3月28日\t赤口\t休日\n";
    for (const char* locale : {"C.UTF-8", "C"}) {
        Outcome o = Run({"2019-04-30", "2019-05-02"}, locale);
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(o.out, expected) << locale;
        EXPECT_EQ(o.err, "");
    }
    // TO is FROM when left out; the 旧暦 and the 六曜 stay empty outside
    // 1962-2100.
    EXPECT_EQ(Run({"2026-11-07"}).out, "2026-11-07\t土\t令和8年11月7日\t9月28日\t赤口\t\n");
    EXPECT_EQ(Run({"1959-04-10"}).out,
              "1959-04-10\t金\t昭和34年4月10日\t\t\t皇太子明仁親王の結婚の儀\n");
}

TEST_F(CalendarCommandTest, followsTheFoldersGannenOption) {
    WriteFileBytes(dir.Path() + "kivor.ini", "[ini]\r\nCalendarGannen=0\r\n");
    EXPECT_EQ(Run({"1989-01-08"}).out, "1989-01-08\t日\t平成1年1月8日\t12月1日\t赤口\t\n");
}

TEST_F(CalendarCommandTest, badDatesExitTwoNamingTheDate) {
    struct Case {
        std::vector<std::string> args;
        const char* named;
    } const cases[] = {
        {{"2026-02-30"}, "2026-02-30"},
        {{"20261103"}, "20261103"},
        {{"2026-1-3"}, "2026-1-3"},
        {{"1899-12-31"}, "1899-12-31"},
        {{"2026-01-01", "2151-01-01"}, "2151-01-01"},
        {{"2026-01-02", "2026-01-01"}, "2026-01-01"},
        {{"1950-01-01", "2050-01-01"}, "100 years"},
        {{"-2026-01-01"}, "-2026-01-01"},
        {{"2026-01-01", "2026-01-02", "2026-01-03"}, "2026-01-03"},
        {{}, "needs a date"},
    };
    for (const Case& c : cases) {
        Outcome o = Run(c.args);
        EXPECT_EQ(o.status, 2) << c.named;
        EXPECT_EQ(o.out, "") << c.named;
        EXPECT_NE(o.err.find(c.named), std::string::npos) << o.err;
    }
    // A hundred years less a day is allowed.
    Outcome o = Run({"1950-01-01", "2049-12-31"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 36525);
}

TEST_F(CalendarCommandTest, helpDescribesTheFields) {
    Outcome o = Run({"--help"});
    EXPECT_EQ(o.status, 0);
    EXPECT_NE(o.out.find("Usage: kivor calendar"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("六曜"), std::string::npos) << o.out;
}

}  // namespace
}  // namespace kivor::test
