// The diary search on a synthetic diary of 36,500 days, measured side by
// side with `grep -c` (LC_ALL=C) over the same CP932 files:
//   cold  a new search index: every file is read, decoded and folded
//   warm  the same query on a filled cache, for a two-character query and
//         for a query that matches nothing
//   the cache's size beside the total size of the entry files.
// search_bench [DAYS]: prints medians and ratios.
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

double MedianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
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
    return 0;
}
