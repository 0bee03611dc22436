// export_bench: the export of synthetic diaries of 3,650 and 36,500 days in
// each layout (the whole run: dates, probe, pass, with the default
// settings), measured side by side in one run with a floor: a minimal
// program that reads the same entry files whole and writes the same pages'
// bytes, one write per page (layout 1 streamed in 1 MiB writes), whole and
// durable the cheapest way: each page a file without a name, one syncfs per
// 256 pages, then their names, and the folder flushed at the end.
//
// For each diary and layout it prints:
//   CPU       user + system time of a full export into an empty folder,
//             the program beside the floor (median of the repetitions);
//   re-export the wall time of an export over its own pages (nothing
//             changed) beside the wall time of a full export;
//   peak      the peak resident memory of a fresh process that lists the
//             diary, builds its tree and exports it, for both programs.
// Before timing, each layout's pages from both are compared byte for byte;
// a difference ends the benchmark.
//
//   export_bench [DAYS...]          (default 3650 36500)
//   export_bench --probe kivor|floor FOLDER LAYOUT OUT   (one peak-memory run)
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/synthetic_diary.h"
#include "diary/calendar_tree.h"
#include "diary/entry_store.h"
#include "export/export_run.h"
#include "platform/cp932.h"
#include "settings/settings.h"

namespace kivor::bench {
namespace {

class QuietBoxes : public MessageBoxService {
  public:
    MbAnswer Show(const std::string& text, const std::string& caption, MbButtons buttons,
                  MbIcon) override {
        if (caption != Sjis("成功"))
            throw std::runtime_error("export failed: " + Cp932ToUtf8Lossy(text));
        return buttons == MbButtons::yesNo ? MbAnswer::yes : MbAnswer::ok;
    }
};

// A diary folder with its settings, tree and days in export order, the way
// a run takes them.
struct Diary {
    std::string folder;
    Settings settings;
    std::unique_ptr<CalendarTree> tree;
    std::vector<EntryDate> dates;

    explicit Diary(const std::string& diaryFolder) : folder(diaryFolder) {
        settings = DefaultSettings(folder);
        tree = std::make_unique<CalendarTree>(settings);
        tree->Build(ListEntryDates(folder));
        dates = tree->DatesInDisplayOrder(settings.NewerIsUpper != 0);
    }
};

// ---- the floor: the same bytes, written plainly ------------------------------

struct Fixed {
    std::string head, body, tableStart, tableEnd, credit, back, year, month, day;
    Fixed() {
        head =
            "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
            "charset=Shift_JIS\"><title>" +
            Sjis("私の日記");
        body = "<body bgcolor=\"ffffff\" text=\"000000\">\r\n";
        tableStart =
            "<table border=\"1\" width=\"100%\" bgcolor=\"#00ffff\">\r\n<tr>\r\n"
            "<td width=\"100%\">\r\n<font color=\"#ffffff\">\r\n";
        tableEnd = "</font>\r\n</td>\r\n</tr>\r\n</table>\r\n";
        credit = Sjis(std::string("<p><p>この日記は<a href=\"") + KIVOR_HOMEPAGE_URL +
                      "\">ケルノア</a>で作成されました。</p><p>");
        back = Sjis("<p align=\"center\">[<a href=\"./index.html\">戻る</a>]</p>");
        year = Sjis("年");
        month = Sjis("月");
        day = Sjis("日");
    }
};

const Fixed& F() {
    static const Fixed fixed;
    return fixed;
}

void ReadWhole(const std::string& path, std::string& text) {
    text.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("open " + path);
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, n);
    ::close(fd);
}

void AppendConverted(std::string& out, const std::string& text) {
    std::size_t from = 0, at;
    while ((at = text.find("\r\n", from)) != std::string::npos) {
        out.append(text, from, at - from);
        out += "<BR>";
        from = at + 2;
    }
    out.append(text, from);
}

void WriteAll(int fd, const std::string& bytes, const std::string& path) {
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("write " + path);
}

// The floor's pages: each written into a file without a name, named in
// batches after one syncfs, the folder flushed at the end.
class FloorPages {
  public:
    explicit FloorPages(const std::string& folder) : m_folder(folder) { m_pending.reserve(kBatch); }
    ~FloorPages() {
        for (const auto& page : m_pending) ::close(page.first);
    }

    int Open() const {
        const int fd = ::open(m_folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd < 0) throw std::runtime_error("O_TMPFILE in " + m_folder);
        return fd;
    }
    void Add(int fd, const std::string& path) {
        m_pending.emplace_back(fd, path);
        if (m_pending.size() == kBatch) NameAll();
    }
    void Write(const std::string& path, const std::string& bytes) {
        const int fd = Open();
        WriteAll(fd, bytes, path);
        Add(fd, path);
    }
    void Finish() {
        NameAll();
        const int dir = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0 || ::fsync(dir) != 0) throw std::runtime_error("fsync " + m_folder);
        ::close(dir);
    }

  private:
    static constexpr std::size_t kBatch = 256;

    void NameAll() {
        if (m_pending.empty()) return;
        if (::syncfs(m_pending.front().first) != 0) throw std::runtime_error("syncfs");
        for (const auto& [fd, path] : m_pending) {
            if (::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) != 0) {
                const std::string self = "/proc/self/fd/" + std::to_string(fd);
                if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) !=
                    0)
                    throw std::runtime_error("link " + path);
            }
            ::close(fd);
        }
        m_pending.clear();
    }

    std::string m_folder;
    std::vector<std::pair<int, std::string>> m_pending;
};

// The value's `width` decimal digits.
void AssignDigits(std::string& out, int value, int width) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    out.assign(buffer);
}

constexpr std::size_t kStream = 1 << 20;

void FloorExport(const Diary& d, const std::string& out, int layout) {
    const Fixed& f = F();
    FloorPages pages(out);
    const std::string mainPath = out + "/index.html";
    const int mainFd = pages.Open();
    std::string page, text, Y, M, D, prevY = "x", prevM = "x", monthName, monthPage, dayPage;
    page.reserve(layout == 1 ? kStream + kStream / 4 : 1 << 20);
    page += f.head + "</title></head>\r\n" + f.body;
    if (layout != 3) page += "<p>";
    for (const EntryDate& date : d.dates) {
        AssignDigits(Y, date.year, 4);
        AssignDigits(M, date.month, 2);
        AssignDigits(D, date.day, 2);
        if (layout != 1 && Y != prevY) {
            if (layout == 2) page += "<p>";
            page += f.tableStart + Y + f.year + f.tableEnd;
            if (layout == 3) page += "<p>";
            prevM = "x";
        }
        if (layout == 2 && M != prevM) page += "<p><strong>" + M + f.month + "</strong>\r\n<p>";
        if (layout == 3 && M != prevM)
            page += "<a href=" + Y + M + "xx.html >" + M + f.month + "</a><p>";
        ReadWhole(d.folder + Y + M + D + ".kv1", text);
        if (layout == 1) {
            if (Y != prevY || M != prevM)
                page += f.tableStart + Y + f.year + M + f.month + f.tableEnd;
            page += "<p><strong>" + D + f.day + "</strong>\r\n<p><p>";
            AppendConverted(page, text);
            page += "<p>";
            if (page.size() >= kStream) {
                WriteAll(mainFd, page, mainPath);
                page.clear();
            }
        } else if (layout == 2) {
            const std::string key = Y + M + D;
            page += "<a href=\"" + key + ".html\">" + D + f.day + "</a>&nbsp;";
            const std::string full = Y + f.year + M + f.month + D + f.day;
            dayPage = f.head;
            dayPage += " " + full + "</title></head>\r\n" + f.body + f.tableStart + full +
                       f.tableEnd + "<p>";
            AppendConverted(dayPage, text);
            dayPage += f.back + "<p>" + f.credit + "\r\n</body></html>";
            pages.Write(out + "/" + key + ".html", dayPage);
        } else {
            const std::string name = Y + M + "xx.html";
            if (name != monthName) {
                if (!monthName.empty()) {
                    monthPage += f.back + f.credit + "\r\n</body></html>";
                    pages.Write(out + "/" + monthName, monthPage);
                }
                monthName = name;
                monthPage =
                    f.head + " " + Y + f.year + M + f.month + "</title></head>\r\n" + f.body;
            }
            monthPage +=
                f.tableStart + M + f.month + D + f.day + f.tableEnd + "<p><font color=#000000>";
            AppendConverted(monthPage, text);
            monthPage += "</font><p>";
        }
        prevY = Y;
        prevM = M;
    }
    if (layout == 3 && !monthName.empty()) {
        monthPage += f.back + f.credit + "\r\n</body></html>";
        pages.Write(out + "/" + monthName, monthPage);
    }
    if (layout == 2)
        page += "<p>\r\n" + f.credit + "</body></html>";
    else
        page += f.credit + "\r\n</body></html>";
    WriteAll(mainFd, page, mainPath);
    pages.Add(mainFd, mainPath);
    pages.Finish();
}

// ---- the program's export ------------------------------------------------------

void KivorExport(Diary& d, const std::string& out, int layout) {
    QuietBoxes boxes;
    ExportInputs inputs{out, "index.html", d.settings.HtmlTitle, layout};
    if (RunExport(d.settings, *d.tree, inputs, boxes) != ExportResult::succeeded)
        throw std::runtime_error("export failed");
}

// ---- measuring -------------------------------------------------------------------

struct Cost {
    double cpuMs = 0;
    double wallMs = 0;
};

double CpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

template <typename Work>
Cost Measure(Work&& work) {
    const double cpu = CpuMs();
    const auto start = std::chrono::steady_clock::now();
    work();
    Cost cost;
    cost.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    cost.cpuMs = CpuMs() - cpu;
    return cost;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// An empty folder at `path`, whatever it held.
void EmptyFolder(const std::string& path) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

bool SameFileBytes(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::string x, y;
    ReadWhole(a.string(), x);
    ReadWhole(b.string(), y);
    return x == y;
}

// Both programs must write the same pages, or the comparison means nothing.
void CheckSamePages(Diary& d, const std::string& work, int layout) {
    const std::string a = work + "check-kivor";
    const std::string b = work + "check-floor";
    EmptyFolder(a);
    EmptyFolder(b);
    KivorExport(d, a, layout);
    FloorExport(d, b, layout);
    std::size_t pages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(a)) {
        const auto other = std::filesystem::path(b) / entry.path().filename();
        if (!std::filesystem::exists(other) || !SameFileBytes(entry.path(), other))
            throw std::runtime_error("the floor writes other bytes for " +
                                     entry.path().filename().string() + " in layout " +
                                     std::to_string(layout));
        ++pages;
    }
    std::size_t floorPages = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(b)) ++floorPages;
    if (pages != floorPages)
        throw std::runtime_error("the floor writes other pages in layout " +
                                 std::to_string(layout));
    std::filesystem::remove_all(a);
    std::filesystem::remove_all(b);
}

// The peak resident memory (KiB) of a fresh process exporting the diary: the
// process reports its own high-water mark (VmHWM), which, unlike the
// rusage of a child, does not count the memory of the program it was forked
// from.
long PeakKiB(const std::string& self, const char* who, const std::string& folder, int layout,
             const std::string& out) {
    EmptyFolder(out);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("pipe");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        const std::string layoutText = std::to_string(layout);
        execl(self.c_str(), self.c_str(), "--probe", who, folder.c_str(), layoutText.c_str(),
              out.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    std::string report;
    char buffer[256];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) report.append(buffer, n);
    close(pipeFds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        report.empty())
        throw std::runtime_error(std::string("the ") + who + " probe failed");
    std::filesystem::remove_all(out);
    return std::atol(report.c_str());
}

// VmHWM of this process, in KiB.
long OwnPeakKiB() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::atol(line + 6);
    std::fclose(status);
    return kib;
}

int Probe(const std::string& who, const std::string& folder, int layout, const std::string& out) {
    Diary d(folder);
    if (who == "kivor")
        KivorExport(d, out, layout);
    else
        FloorExport(d, out, layout);
    std::printf("%ld\n", OwnPeakKiB());
    return 0;
}

struct Row {
    int days = 0;
    int layout = 0;
    double floorCpu = 0, kivorCpu = 0, cpuRatio = 0;
    double fullWall = 0, againWall = 0;
    long floorPeak = 0, kivorPeak = 0;
};

Row MeasureLayout(const std::string& self, Diary& d, const std::string& work, int days, int layout,
                  int repetitions) {
    Row row;
    row.days = days;
    row.layout = layout;
    CheckSamePages(d, work, layout);
    const std::string floorOut = work + "floor";
    const std::string kivorOut = work + "kivor";
    std::vector<double> floorCpu, kivorCpu, fullWall, againWall;
    for (int i = 0; i < repetitions; ++i) {
        // Alternating, each into an empty folder, so both see the same
        // machine; the disk is written back before each, so neither pays for
        // the pages of the run before it.
        EmptyFolder(floorOut);
        ::sync();
        floorCpu.push_back(Measure([&] { FloorExport(d, floorOut, layout); }).cpuMs);
        EmptyFolder(kivorOut);
        ::sync();
        const Cost full = Measure([&] { KivorExport(d, kivorOut, layout); });
        kivorCpu.push_back(full.cpuMs);
        fullWall.push_back(full.wallMs);
        ::sync();
        againWall.push_back(Measure([&] { KivorExport(d, kivorOut, layout); }).wallMs);
    }
    std::filesystem::remove_all(floorOut);
    std::filesystem::remove_all(kivorOut);
    row.floorCpu = Median(floorCpu);
    row.kivorCpu = Median(kivorCpu);
    // The ratio of each pair of runs made one after the other, then their
    // median: a machine that is slower for a while slows both of a pair.
    std::vector<double> ratios;
    for (std::size_t i = 0; i < floorCpu.size(); ++i) ratios.push_back(kivorCpu[i] / floorCpu[i]);
    row.cpuRatio = Median(ratios);
    row.fullWall = Median(fullWall);
    row.againWall = Median(againWall);
    row.floorPeak = PeakKiB(self, "floor", d.folder, layout, work + "probe");
    row.kivorPeak = PeakKiB(self, "kivor", d.folder, layout, work + "probe");
    std::fprintf(stderr, "  %d days, layout %d measured\n", days, layout);
    return row;
}

int Main(int argc, char** argv) {
    if (argc == 6 && std::strcmp(argv[1], "--probe") == 0)
        return Probe(argv[2], argv[3], std::atoi(argv[4]), argv[5]);
    std::vector<int> dayCounts;
    for (int i = 1; i < argc; ++i) dayCounts.push_back(std::atoi(argv[i]));
    if (dayCounts.empty()) dayCounts = {3650, 36500};
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();

    SyntheticDiaries diaries("kivor-export-bench-", EntryDate{1925, 1, 1});
    const std::string work = MakeTempFolder("kivor-export-bench-out-");
    // The export's records go with the benchmark's folders.
    setenv("XDG_CACHE_HOME", (work + "cache").c_str(), 1);
    std::vector<Row> rows;
    for (int days : dayCounts) {
        std::fprintf(stderr, "writing a diary of %d days\n", days);
        Diary d(diaries.For(days));
        // An entry written in the last moments may still change unseen, and
        // every run reads it; a diary's entries are older than that.
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));
        EmptyFolder(work + "warm");
        FloorExport(d, work + "warm", 1);  // the entry files into the page cache
        std::filesystem::remove_all(work + "warm");
        const int repetitions = days > 10000 ? 7 : 15;
        for (int layout = 1; layout <= 3; ++layout)
            rows.push_back(MeasureLayout(self, d, work, days, layout, repetitions));
    }
    std::filesystem::remove_all(work);

    std::printf(
        "\nexport beside the floor (CPU, medians; the ratio is the median of the runs taken in "
        "pairs; target <= 1.10), re-export with nothing changed\n"
        "beside a full export (wall; target <= 0.50), peak memory (target < 32 MiB)\n\n");
    std::printf("%6s %6s | %9s %9s %6s | %9s %9s %6s | %9s %9s\n", "days", "layout", "floor ms",
                "kivor ms", "ratio", "full ms", "again ms", "ratio", "floor MiB", "kivor MiB");
    for (const Row& r : rows) {
        std::printf("%6d %6d | %9.1f %9.1f %6.2f | %9.1f %9.1f %6.2f | %9.1f %9.1f\n", r.days,
                    r.layout, r.floorCpu, r.kivorCpu, r.cpuRatio, r.fullWall, r.againWall,
                    r.againWall / r.fullWall, r.floorPeak / 1024.0, r.kivorPeak / 1024.0);
    }
    return 0;
}

}  // namespace
}  // namespace kivor::bench

int main(int argc, char** argv) {
    try {
        return kivor::bench::Main(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "export_bench: %s\n", e.what());
        return 1;
    }
}
