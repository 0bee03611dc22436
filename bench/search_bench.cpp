// The diary search on a synthetic diary of 36,500 days, measured side by
// side with `grep -c` (LC_ALL=C) over the same CP932 files:
//   cold  a new search index: every file is read, decoded and folded
//   warm  the same query on a filled cache, for a two-character query and
//         for a query that matches nothing
//   the cache's size beside the total size of the entry files
//   printed  `kivor search` run as a program, its lines going to /dev/null,
//         beside the shell's way to the same readable lines:
//         `LC_ALL=C grep -arF WORD . | iconv -f CP932 -t UTF-8`, the two
//         run in turn, for a word on about half the lines and a word found
//         nowhere, and on a terminal that is not UTF-8 (the C locale).
// search_bench [DAYS]: prints medians and ratios.
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/synthetic_diary.h"
#include "diary/search_index.h"
#include "platform/cp932.h"

namespace {

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double ElapsedMs(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double MedianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) times.push_back(ElapsedMs(work));
    return Median(times);
}

// Runs a shell command; ends the benchmark when it fails (exit status 1,
// nothing found, is fine).
void Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        std::fprintf(stderr, "search_bench: failed: %s\n", command.c_str());
        std::exit(1);
    }
}

// The number of lines a shell command prints.
std::size_t LinesOf(const std::string& command) {
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return 0;
    std::size_t lines = 0;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        lines += std::count(buffer, buffer + n, '\n');
    pclose(pipe);
    return lines;
}

// `kivor search WORD` beside grep | iconv over the same folder, run in
// turn so that a busy machine slows both alike: medians in ms.
struct Printed {
    double kivorMs, pipeMs;
    std::size_t kivorLines, pipeLines;
};

Printed PrintedSearch(const std::string& folder, const std::string& word, const char* locale) {
    const std::string pattern = kivor::Sjis(word);
    const std::string pipe =
        "cd '" + folder + "' && LC_ALL=C grep -arF '" + pattern + "' . | iconv -f CP932 -t UTF-8";
    const std::string kivor = std::string("LC_ALL=") + locale + " '" + KIVOR_BINARY +
                              "' search --folder '" + folder + "' '" + word + "'";
    std::vector<double> kivorTimes, pipeTimes;
    for (int i = 0; i < 7; ++i) {
        pipeTimes.push_back(ElapsedMs([&] { Shell(pipe + " >/dev/null"); }));
        kivorTimes.push_back(ElapsedMs([&] { Shell(kivor + " >/dev/null"); }));
    }
    return {Median(kivorTimes), Median(pipeTimes), LinesOf(kivor), LinesOf(pipe)};
}

}  // namespace

int main(int argc, char** argv) {
    const int days = argc > 1 ? std::atoi(argv[1]) : 36500;
    kivor::bench::SyntheticDiaries diaries("kivor-search-bench-", kivor::EntryDate{1925, 1, 1});
    const std::string& folder = diaries.For(days);
    std::uintmax_t fileBytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        fileBytes += entry.file_size();

    const std::string query = "喫茶";
    const std::string none = "新幹線";
    const std::string patternFile = folder + "../kivor-search-bench-pattern";
    {
        std::FILE* f = std::fopen(patternFile.c_str(), "wb");
        const std::string bytes = kivor::Sjis(query) + "\n";
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    const std::string grep = "cd '" + folder + "' && LC_ALL=C grep -rc --include='*.kv1' -F -f '" +
                             patternFile + "' . >/dev/null";
    std::system(grep.c_str());  // the files into the page cache

    std::size_t coldDays = 0;
    const double grepMs = MedianMs(5, [&] { std::system(grep.c_str()); });
    const double coldMs = MedianMs(5, [&] {
        kivor::SearchIndex index(folder);
        coldDays = index.Search({query, false}).days.size();
    });

    kivor::SearchIndex index(folder);
    index.StartBackgroundFill();
    index.WaitForFill();
    std::size_t warmDays = 0, noneDays = 0;
    const double warmMs = MedianMs(11, [&] {
        warmDays = index.Search({query, false}).days.size();
    });
    const double noneMs = MedianMs(11, [&] { noneDays = index.Search({none, false}).days.size(); });
    const double kanaMs = MedianMs(5, [&] { index.Search({"きっさ", true}); });
    const std::size_t cacheBytes = index.CacheBytes();
    std::filesystem::remove(patternFile);

    std::printf("search of %d days (%.1f MB of entry files), query %s: %zu days\n", days,
                fileBytes / 1e6, query.c_str(), coldDays);
    std::printf("grep -c (LC_ALL=C)        %8.1f ms\n", grepMs);
    std::printf("cold search               %8.1f ms   ratio to grep %.2f (target <= 1.5)\n", coldMs,
                coldMs / grepMs);
    std::printf("warm search, 2 characters %8.1f ms   (%zu days; target <= 50 ms)\n", warmMs,
                warmDays);
    std::printf("warm search, no match     %8.1f ms   (%zu days; target <= 50 ms)\n", noneMs,
                noneDays);
    std::printf("warm search, kana alike   %8.1f ms\n", kanaMs);
    std::printf("cache                     %8.1f MB   ratio to the files %.2f (target <= 2)\n",
                cacheBytes / 1e6, static_cast<double>(cacheBytes) / fileBytes);

    struct Case {
        const char* what;
        std::string word;
        const char* locale;
        const char* target;
    };
    for (const Case& c : {Case{"printed, half the lines", "った", "C.UTF-8", "target <= 1.3"},
                          Case{"printed, found nowhere ", none, "C.UTF-8", "target <= 1.3"},
                          Case{"printed, C locale     ", "った", "C", "lines as ASCII"}}) {
        const Printed p = PrintedSearch(folder, c.word, c.locale);
        std::printf(
            "%s  kivor search %8.1f ms, grep | iconv %8.1f ms   ratio %.2f "
            "(%s; %zu and %zu lines)\n",
            c.what, p.kivorMs, p.pipeMs, p.kivorMs / p.pipeMs, c.target, p.kivorLines, p.pipeLines);
    }
    return 0;
}
