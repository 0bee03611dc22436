// Statistics of the diary: days written, characters (文字数: Japanese has
// no spaces to count words by) and rows of manuscript paper, per year and per
// month, the longest run of consecutive days and the run that goes on now.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "diary/entry_date.h"

namespace kivor {

// One day's entry: the characters its decoded text holds and the rows of
// manuscript paper it fills.
struct DayChars {
    EntryDate date;
    std::int64_t chars = 0;
    std::int64_t rows = 0;
};

// Days and characters of a year (month 0) or of one month.
struct PeriodStats {
    int year = 0;
    int month = 0;
    int days = 0;
    std::int64_t chars = 0;
    std::int64_t rows = 0;  // of manuscript paper; ManuscriptSheets gives the sheets
    friend bool operator==(const PeriodStats&, const PeriodStats&) = default;
};

// Consecutive days with an entry; length 0 when there is none.
struct DayRun {
    int length = 0;
    EntryDate first;
    EntryDate last;
    friend bool operator==(const DayRun&, const DayRun&) = default;
};

struct DiaryStats {
    int days = 0;
    std::int64_t chars = 0;
    std::int64_t rows = 0;
    std::vector<PeriodStats> years;   // oldest first
    std::vector<PeriodStats> months;  // oldest first
    DayRun longest;                   // the most recent of equally long runs
    // The run that ends today, or yesterday while today has no entry yet
    // (the day is not over).
    DayRun current;
};

// The statistics of the days (in any order, each date once).
DiaryStats SummarizeDays(std::vector<DayChars> days, const EntryDate& today);

// The characters of an entry's text as decoded: a double-byte character is
// one, so is a byte that is not CP932; line breaks (CR and LF) do not count.
std::int64_t CountEntryChars(std::string_view cp932);

// Lists the diary folder and counts every entry. An entry that cannot be
// read counts as a day with no characters. `cancelled` is asked between
// days; when it answers true the result is empty.
DiaryStats ComputeDiaryStats(const std::string& folder, const EntryDate& today,
                             const std::function<bool()>& cancelled = {});

}  // namespace kivor
