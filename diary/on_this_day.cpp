#include "diary/on_this_day.h"

#include <algorithm>

#include "platform/cp932.h"

namespace kivor {

namespace {

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

std::vector<EntryDate> DaysOnThisDay(const std::vector<EntryDate>& listed, const EntryDate& today) {
    const bool alsoLeapDay = today.month == 2 && today.day == 28 && !IsLeapYear(today.year);
    std::vector<EntryDate> days;
    for (const EntryDate& date : listed) {
        if (date.year >= today.year || date.month != today.month) continue;
        if (date.day == today.day || (alsoLeapDay && date.day == 29)) days.push_back(date);
    }
    std::sort(days.begin(), days.end(),
              [](const EntryDate& a, const EntryDate& b) { return b < a; });
    return days;
}

std::string FirstLineOf(std::string_view cp932) {
    std::size_t start = 0;
    while (start < cp932.size()) {
        std::size_t end = cp932.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = cp932.size();
        const std::string_view line = cp932.substr(start, end - start);
        // Spaces only (ASCII or the ideographic space 0x81 0x40): the next line.
        bool blank = true;
        for (std::size_t i = 0; i < line.size() && blank; ++i) {
            if (line[i] == ' ' || line[i] == '\t') continue;
            if (static_cast<unsigned char>(line[i]) == 0x81 && i + 1 < line.size() &&
                line[i + 1] == 0x40) {
                ++i;
                continue;
            }
            blank = false;
        }
        if (!blank) return Cp932ToUtf8Lossy(std::string(line));
        start = end + 1;
    }
    return {};
}

}  // namespace kivor
