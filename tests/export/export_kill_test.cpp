// Real `kivor export` processes killed at random moments: a layout-2 export
// of 1,500 days is stopped with SIGKILL 100 times, each time while it runs,
// alternating between two titles so that every page has an old and a new
// version. After each kill every page in the export folder must be whole:
// byte for byte one of its two versions. A run that completes must leave no
// temporary file, however many the killed runs left. Run alone with
// ctest -L kill; the counts are printed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "diary/entry_date.h"
#include "export_fixture.h"
#include "platform/cp932.h"

namespace kivor::test {
namespace {

constexpr int kDays = 1500;
constexpr int kKills = 100;
constexpr auto kKillWindow = std::chrono::milliseconds(400);
const char* const kTitles[2] = {"old-title", "new-title"};

using Pages = std::map<std::string, std::string>;

bool IsTemporaryName(const std::string& name) {
    return name.find(".kivor-new-") != std::string::npos;
}

// Starts `kivor export` writing layout 2 of `diary` into `out` with `title`.
pid_t StartExport(const std::string& diary, const std::string& out, const char* title) {
    const pid_t pid = fork();
    if (pid == 0) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execl(KIVOR_BINARY, KIVOR_BINARY, "export", "--folder", diary.c_str(), "--out", out.c_str(),
              "--layout", "2", "--title", title, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

int WaitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// A whole export; gives the exit status.
int RunExportToEnd(const std::string& diary, const std::string& out, const char* title) {
    const int status = WaitFor(StartExport(diary, out, title));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ExportKillTest, killedExportsLeaveEveryPageWholeAndNoTemporaryFileAfterTheNextRun) {
    ExportFixture f;
    for (int i = 0; i < kDays; ++i) {
        const EntryDate date = EntryDate{2000, 1, 1}.AddDays(i);
        std::string text;
        for (int line = 0; line < 8 + i % 30; ++line)
            text += Sjis("今日は晴れ。散歩に出かけた。") + std::to_string(i * 31 + line) + "\r\n";
        WriteFileBytes(f.dir / (FormatDateKey(date) + ".kv1"), text);
    }

    // The two versions of every page, from whole runs, and how long a run takes.
    Pages versions[2];
    std::chrono::steady_clock::duration runTime{};
    for (int v = 0; v < 2; ++v) {
        const std::string out = f.dir / ("version" + std::to_string(v));
        std::filesystem::create_directory(out);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(RunExportToEnd(f.dir.Path(), out, kTitles[v]), 0);
        runTime = std::chrono::steady_clock::now() - start;
        versions[v] = FilesIn(out);
        ASSERT_EQ(versions[v].size(), static_cast<std::size_t>(kDays + 1));
    }
    for (const auto& [name, bytes] : versions[0]) ASSERT_NE(bytes, versions[1][name]) << name;

    const std::string site = f.out;
    ASSERT_EQ(RunExportToEnd(f.dir.Path(), site, kTitles[0]), 0);

    // Kill moments spread over the run's own length (at most the first
    // 400 ms), so every kill lands while the process works.
    const auto window = std::min<std::chrono::steady_clock::duration>(runTime, kKillWindow);
    std::mt19937 random(20040514);
    std::uniform_int_distribution<long long> moment(0, window.count());
    int killedRunning = 0, finishedFirst = 0, tornPages = 0, strangeNames = 0;
    int temporariesLeft = 0, sitesWithBothVersions = 0, completedRuns = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const char* title = kTitles[(kill + 1) % 2];
        const pid_t pid = StartExport(f.dir.Path(), site, title);
        std::this_thread::sleep_for(std::chrono::steady_clock::duration(moment(random)));
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            ++finishedFirst;
        } else {
            ::kill(pid, SIGKILL);
            status = WaitFor(pid);
            if (WIFSIGNALED(status)) ++killedRunning;
        }

        bool sawOld = false, sawNew = false;
        for (const auto& [name, bytes] : FilesIn(site)) {
            if (IsTemporaryName(name)) {
                ++temporariesLeft;
                continue;
            }
            auto oldPage = versions[0].find(name);
            if (oldPage == versions[0].end()) {
                ++strangeNames;
                ADD_FAILURE() << "a page no run writes: " << name;
                continue;
            }
            const bool isOld = bytes == oldPage->second;
            const bool isNew = bytes == versions[1].at(name);
            if (!isOld && !isNew) {
                ++tornPages;
                ADD_FAILURE() << "kill " << kill << ": " << name << " is torn (" << bytes.size()
                              << " bytes)";
            }
            sawOld = sawOld || isOld;
            sawNew = sawNew || isNew;
        }
        if (sawOld && sawNew) ++sitesWithBothVersions;

        // Every tenth time the next run completes: it clears what killed
        // runs left and writes every page of its version.
        if (kill % 10 == 9) {
            const int v = kill % 2 == 0 ? 1 : 0;
            ASSERT_EQ(RunExportToEnd(f.dir.Path(), site, kTitles[v]), 0);
            ++completedRuns;
            EXPECT_EQ(FilesIn(site), versions[v]) << "after kill " << kill;
        }
    }

    std::printf(
        "%d kills in the first %lld ms of a %lld ms run: %d killed while running, %d finished "
        "before the kill; %d torn pages, %d unknown names; %d temporary files seen after kills, "
        "none after the %d completed runs; %d sites held pages of both versions\n",
        kKills,
        static_cast<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(window).count()),
        static_cast<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(runTime).count()),
        killedRunning, finishedFirst, tornPages, strangeNames, temporariesLeft, completedRuns,
        sitesWithBothVersions);
    EXPECT_EQ(tornPages, 0);
    // Most kills must land mid-run, or the test shows nothing.
    EXPECT_GE(killedRunning, kKills / 2);
}

}  // namespace
}  // namespace kivor::test
