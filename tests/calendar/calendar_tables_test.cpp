// The 和暦 and the 旧暦 read from the tables of whole years give what ICU
// gives when asked for the day itself, on every day, also when several
// threads make the same years at once.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "calendar/japanese_date.h"

namespace kivor {
namespace {

struct Answer {
    std::optional<EraDate> era;
    std::optional<LunarDate> lunar;
};

bool Same(const std::optional<EraDate>& a, const std::optional<EraDate>& b) {
    if (!a || !b) return !a && !b;
    return a->era == b->era && a->year == b->year;
}

bool Same(const std::optional<LunarDate>& a, const std::optional<LunarDate>& b) {
    if (!a || !b) return !a && !b;
    return a->month == b->month && a->day == b->day && a->leap == b->leap;
}

// ICU's answer for the day itself, with the 旧暦's span of years.
Answer Direct(const EntryDate& date) {
    Answer answer{ReckonEraDate(date), std::nullopt};
    if (date.year >= kFirstLunarYear && date.year <= kLastLunarYear)
        answer.lunar = ReckonLunarDate(date);
    return answer;
}

std::string Describe(const EntryDate& date, const Answer& answer) {
    std::string text = std::to_string(date.year) + "-" + std::to_string(date.month) + "-" +
                       std::to_string(date.day) + ": era ";
    text += answer.era ? std::to_string(answer.era->year) : "-";
    text += ", lunar ";
    text += answer.lunar
                ? (answer.lunar->leap ? "leap " : "") + std::to_string(answer.lunar->month) + "/" +
                      std::to_string(answer.lunar->day)
                : "-";
    return text;
}

// Runs first in this program: no year is in a table yet.
TEST(CalendarTables, ThreadsMakingTheSameYearsAtOnceAgreeWithIcu) {
    std::vector<EntryDate> days;
    for (EntryDate d{2040, 1, 1}; d.year < 2046; d = d.AddDays(1)) days.push_back(d);
    std::vector<Answer> direct;
    for (const EntryDate& d : days) direct.push_back(Direct(d));

    std::vector<int> wrong(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (size_t i = 0; i < days.size(); ++i)
                wrong[t] += !Same(EraDateOf(days[i]), direct[i].era) ||
                            !Same(LunarDateOf(days[i]), direct[i].lunar);
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

// Every day from before the first era shown to past the last 旧暦 year: the
// era changes within a year (1912, 1926, 1989, 2019), leap months, months
// that run over a year's end.
TEST(CalendarTables, EveryDayAgreesWithIcu) {
    int wrong = 0;
    for (EntryDate d{1872, 12, 1}; d.year <= 2101; d = d.AddDays(1)) {
        const Answer direct = Direct(d);
        const Answer tabled{EraDateOf(d), LunarDateOf(d)};
        if (Same(tabled.era, direct.era) && Same(tabled.lunar, direct.lunar)) continue;
        if (++wrong <= 10)
            ADD_FAILURE() << "table " << Describe(d, tabled) << " / ICU " << Describe(d, direct);
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace kivor
