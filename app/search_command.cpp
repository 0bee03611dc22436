#include "app/search_command.h"

#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "app/reading_folder.h"
#include "app/terminal_output.h"
#include "diary/search_index.h"
#include "platform/cp932.h"

namespace kivor {

namespace {

bool IsUtf8Codeset(const char* codeset) {
    return std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0;
}

// The plain ASCII of the C locale (cron, systemd, a bare ssh): words typed
// there are UTF-8 in practice and are taken as such rather than refused.
bool IsAsciiCodeset(const char* codeset) {
    return std::strcmp(codeset, "ANSI_X3.4-1968") == 0;
}

// A word typed in the terminal's encoding as UTF-8; nullopt when it does
// not convert. (The output is converted by TerminalOutput.)
std::optional<std::string> WordToUtf8(const std::string& word, const char* from) {
    return ConvertText(word, "UTF-8", from, nullptr, std::strcmp(from, "UTF-8") == 0);
}

}  // namespace

int RunSearchCommand(const CommandLine& line) {
    if (line.searchHelp) {
        std::fputs(SearchUsageText().c_str(), stdout);
        return 0;
    }
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    const bool utf8Terminal = IsUtf8Codeset(codeset);

    std::string query;
    for (const std::string& word : line.words) {
        std::optional<std::string> utf8 =
            utf8Terminal ? std::optional(word) : WordToUtf8(word, codeset);
        if (!utf8 && IsAsciiCodeset(codeset)) utf8 = WordToUtf8(word, "UTF-8");
        if (!utf8) {
            std::fprintf(stderr, "kivor: a word is not valid text in the encoding %s\n", codeset);
            return 2;
        }
        query += (query.empty() ? "" : " ") + *utf8;
    }

    const std::optional<std::string> folder = ReadingDiaryFolder(line);
    if (!folder) return 1;

    SearchIndex index(*folder);
    const SearchOutcome outcome = index.Search({query, false});
    if (line.count) {
        std::printf("%zu\n", outcome.days.size());
    } else {
        TerminalOutput out(stdout, codeset, utf8Terminal);
        for (const SearchDayResult& day : outcome.days) {
            if (!day.text) continue;
            char date[32];
            const int n = std::snprintf(date, sizeof date, "%04d-%02d-%02d: ", day.date.year,
                                        day.date.month, day.date.day);
            AppendMatchingLines(*day.text, outcome.words, outcome.kanaAlike,
                                std::string_view(date, static_cast<std::size_t>(n)), out.Buffer());
            out.Written();
        }
    }
    std::fflush(stdout);
    return outcome.days.empty() ? 1 : 0;
}

}  // namespace kivor
