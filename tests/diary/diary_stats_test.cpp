// Statistics of the diary and the days of on this day.
#include "diary/diary_stats.h"

#include <gtest/gtest.h>

#include "diary/entry_store.h"
#include "diary/manuscript_paper.h"
#include "diary/on_this_day.h"
#include "platform/cp932.h"
#include "support/temp_dir.h"

namespace kivor::test {
namespace {

std::vector<DayChars> Days(std::initializer_list<std::pair<const char*, int>> days) {
    std::vector<DayChars> out;
    for (const auto& [key, chars] : days) out.push_back({ParseDateKey(key), chars});
    return out;
}

TEST(DiaryStats, countsPerYearAndMonthAndFindsTheRuns) {
    const struct {
        const char* name;
        std::vector<DayChars> days;
        const char* today;
        int totalDays;
        std::int64_t totalChars;
        DayRun longest;
        DayRun current;
    } cases[] = {
        {"empty diary", {}, "20240310", 0, 0, {}, {}},
        {"one day, today",
         Days({{"20240310", 5}}),
         "20240310",
         1,
         5,
         {1, {2024, 3, 10}, {2024, 3, 10}},
         {1, {2024, 3, 10}, {2024, 3, 10}}},
        {"a run ending yesterday is current while today is unwritten",
         Days({{"20240308", 1}, {"20240309", 2}}),
         "20240310",
         2,
         3,
         {2, {2024, 3, 8}, {2024, 3, 9}},
         {2, {2024, 3, 8}, {2024, 3, 9}}},
        {"a gap of one day ends the current run",
         Days({{"20240307", 1}, {"20240308", 1}}),
         "20240310",
         2,
         2,
         {2, {2024, 3, 7}, {2024, 3, 8}},
         {}},
        {"runs cross months, years and leap days; the longest is kept",
         Days({{"20231230", 1},
               {"20231231", 1},
               {"20240101", 1},
               {"20240228", 1},
               {"20240229", 1},
               {"20240301", 1},
               {"20240302", 1},
               {"20240310", 1}}),
         "20240310",
         8,
         8,
         {4, {2024, 2, 28}, {2024, 3, 2}},
         {1, {2024, 3, 10}, {2024, 3, 10}}},
        {"of equal runs the most recent is the longest, order of input does not matter",
         Days({{"20240305", 1}, {"20240101", 1}, {"20240306", 1}, {"20240102", 1}}),
         "20240310",
         4,
         4,
         {2, {2024, 3, 5}, {2024, 3, 6}},
         {}},
    };
    for (const auto& c : cases) {
        const DiaryStats stats = SummarizeDays(c.days, ParseDateKey(c.today));
        EXPECT_EQ(stats.days, c.totalDays) << c.name;
        EXPECT_EQ(stats.chars, c.totalChars) << c.name;
        EXPECT_EQ(stats.longest, c.longest) << c.name;
        EXPECT_EQ(stats.current, c.current) << c.name;
    }
}

// 400-character manuscript paper: every line starts a row of 20 squares.
TEST(ManuscriptPaper, rowsOfTwentyPerLineAndSheetsOfTwentyRows) {
    const std::string twenty = Sjis("あいうえおかきくけこさしすせそたちつてと");
    const struct {
        const char* name;
        std::string text;
        std::int64_t rows;
    } cases[] = {
        {"nothing", "", 0},
        {"one character", Sjis("雨"), 1},
        {"a full row", twenty, 1},
        {"one over a row", twenty + "a", 2},
        {"each line starts a row", Sjis("晴れ\r\n雨\r\n曇り"), 3},
        {"an empty line is a row", Sjis("晴れ\r\n\r\n雨"), 3},
        {"a line break at the end starts none", Sjis("晴れ\r\n"), 1},
        {"LF and lone CR break lines too", Sjis("a\nb\rc"), 3},
        {"line breaks are no squares", twenty + "\r\n" + twenty, 2},
        {"half-width letters take a square each", std::string(41, 'x'), 3},
    };
    for (const auto& c : cases) EXPECT_EQ(ManuscriptRows(c.text), c.rows) << c.name;
    for (const auto& [rows, sheets] : std::vector<std::pair<std::int64_t, std::int64_t>>{
             {0, 0}, {1, 1}, {20, 1}, {21, 2}, {400, 20}})
        EXPECT_EQ(ManuscriptSheets(rows), sheets) << rows;
}

TEST(DiaryStats, yearsAndMonthsAddUpOldestFirst) {
    const DiaryStats stats = SummarizeDays(
        Days({{"20050102", 7}, {"20040514", 10}, {"20040520", 20}, {"20040601", 3}}), {2024, 1, 1});
    EXPECT_EQ(stats.years, (std::vector<PeriodStats>{{2004, 0, 3, 33}, {2005, 0, 1, 7}}));
    EXPECT_EQ(stats.months,
              (std::vector<PeriodStats>{{2004, 5, 2, 30}, {2004, 6, 1, 3}, {2005, 1, 1, 7}}));
}

TEST(DiaryStats, readsTheFolderCountingDecodedCharacters) {
    TempDir dir;
    ASSERT_EQ(WriteEntry(dir.Path(), "20040514", Sjis("今日は晴れ\r\nabc")), 0);  // 8
    ASSERT_EQ(WriteEntry(dir.Path(), "20040515", ""), 0);
    const DiaryStats stats = ComputeDiaryStats(dir.Path(), {2004, 5, 16});
    EXPECT_EQ(stats.days, 2);
    EXPECT_EQ(stats.chars, 8);
    EXPECT_EQ(stats.rows, 2) << "two lines, the empty entry fills none";
    EXPECT_EQ(stats.years.at(0).rows, 2);
    EXPECT_EQ(stats.current, (DayRun{2, {2004, 5, 14}, {2004, 5, 15}}));
    EXPECT_EQ(ComputeDiaryStats(dir.Path(), {2004, 5, 16}, [] { return true; }).days, 0)
        << "a cancelled count gives nothing";
}

TEST(OnThisDay, listsTheSameMonthAndDayOfEarlierYearsNewestFirst) {
    const std::vector<EntryDate> listed = {{2001, 5, 14}, {2004, 5, 14}, {2004, 5, 15},
                                           {2024, 5, 14}, {2025, 5, 14}, {2003, 6, 14},
                                           {2004, 2, 29}, {2000, 2, 28}};
    EXPECT_EQ(DaysOnThisDay(listed, {2024, 5, 14}),
              (std::vector<EntryDate>{{2004, 5, 14}, {2001, 5, 14}}))
        << "today and later years are not the past";
    EXPECT_EQ(DaysOnThisDay(listed, {2025, 2, 28}),
              (std::vector<EntryDate>{{2004, 2, 29}, {2000, 2, 28}}))
        << "a year without a 29th shows the leap days on the 28th";
    EXPECT_EQ(DaysOnThisDay(listed, {2024, 2, 28}), (std::vector<EntryDate>{{2000, 2, 28}}))
        << "a leap year has its own 29th";
    EXPECT_TRUE(DaysOnThisDay(listed, {2024, 1, 1}).empty());
}

TEST(OnThisDay, firstLineSkipsBlankLines) {
    EXPECT_EQ(FirstLineOf(Sjis("朝は雨\r\n夜は晴れ")), "朝は雨");
    EXPECT_EQ(FirstLineOf(Sjis("\r\n　 \r\n  夜は晴れ\r\n")), "  夜は晴れ");
    EXPECT_EQ(FirstLineOf(Sjis("\r\n\r\n")), "");
    EXPECT_EQ(FirstLineOf(""), "");
}

}  // namespace
}  // namespace kivor::test
