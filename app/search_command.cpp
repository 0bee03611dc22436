#include "app/search_command.h"

#include <langinfo.h>
#include <sys/stat.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <optional>

#include "diary/search_index.h"
#include "platform/cp932.h"
#include "platform/diary_folder.h"
#include "platform/message_box.h"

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

// Converts between UTF-8 and the terminal's encoding. Characters the target
// cannot hold become '?' on output (and the text stays as it is where the
// encoding is unknown); input that does not convert is refused.
std::optional<std::string> Recode(const std::string& text, const char* to, const char* from,
                                  bool lossy) {
    std::optional<std::string> out =
        ConvertText(text, to, from, lossy ? "?" : nullptr, std::strcmp(from, "UTF-8") == 0);
    if (!out && lossy) return text;
    return out;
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
            utf8Terminal ? std::optional(word) : Recode(word, "UTF-8", codeset, false);
        if (!utf8 && IsAsciiCodeset(codeset)) utf8 = Recode(word, "UTF-8", "UTF-8", false);
        if (!utf8) {
            std::fprintf(stderr, "kivor: a word is not valid text in the encoding %s\n", codeset);
            return 2;
        }
        query += (query.empty() ? "" : " ") + *utf8;
    }

    // A folder named on the command line must exist: a search creates nothing.
    struct stat st;
    if (line.folder && (::stat(line.folder->c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
        std::fprintf(stderr, "kivor: the diary folder %s does not exist\n", line.folder->c_str());
        return 1;
    }
    const DiaryFolderResult folder = ResolveDiaryFolder(line.folder, RunningProgramPath());
    if (!folder.ok) {
        std::fprintf(stderr, "kivor: %s\n", Cp932ToUtf8Lossy(kBadProgramNameMessage()).c_str());
        return 1;
    }

    SearchIndex index(folder.folderCp932);
    const SearchOutcome outcome = index.Search({query, false});
    if (line.count) {
        std::printf("%zu\n", outcome.days.size());
    } else {
        std::string out;
        for (const SearchDayResult& day : outcome.days) {
            char date[16];
            std::snprintf(date, sizeof date, "%04d-%02d-%02d: ", day.date.year, day.date.month,
                          day.date.day);
            for (const MatchLine& match : outcome.LinesOf(day)) out += date + match.text + "\n";
        }
        if (!utf8Terminal)
            out = *Recode(out, (std::string(codeset) + "//TRANSLIT").c_str(), "UTF-8", true);
        std::fwrite(out.data(), 1, out.size(), stdout);
    }
    std::fflush(stdout);
    return outcome.days.empty() ? 1 : 0;
}

}  // namespace kivor
