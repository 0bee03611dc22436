// The recovery journal's cost and worth, measured on the real program
// offscreen.
//
//   recovery_bench typing [KEYS]   per-key cost at the end of a 1 MB entry,
//                                  journal off and on side by side
//   recovery_bench kill [COUNT]    COUNT SIGKILLs at random moments while a
//                                  driven editor types and switches days;
//                                  prints torn entry files, torn journals and
//                                  texts lost (typed >= 2 s before the kill,
//                                  neither in the entry nor offered back)
//
// The kill test's child is this program ("child DIARY LOG SEED"): the
// desktop program on the diary, typing a known text into three days.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/kivor_app.h"
#include "diary/entry_date.h"
#include "diary/recovery_journal.h"
#include "gui/diary/main_view.h"
#include "gui/diary/recovery_writer.h"
#include "gui/window/main_frame.h"
#include "platform/message_box.h"
#include "settings/settings.h"

using namespace kivor;

namespace {

const char* const kDays[] = {"20040514", "20040515", "20040516"};

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::optional<std::string> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The text the child types into a day: letters, a line break every 37.
char TextAt(const std::string& day, std::size_t i) {
    if (i % 37 == 36) return '\n';
    std::uint64_t h = std::hash<std::string>{}(day) ^ (i * 0x9E3779B97F4A7C15ull);
    h ^= h >> 29;
    return static_cast<char>('a' + h % 26);
}

// The editor's characters that stored bytes stand for (CR LF is one line
// break); nullopt when they are not a whole prefix of the day's text.
std::optional<std::size_t> TypedLength(const std::string& day, const std::string& bytes) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i, ++n) {
        char c = bytes[i];
        if (c == '\r') {
            if (i + 1 >= bytes.size() || bytes[i + 1] != '\n') return std::nullopt;
            ++i;
            c = '\n';
        }
        if (c != TextAt(day, n)) return std::nullopt;
    }
    return n;
}

class SilentBoxes : public MessageBoxService {
  public:
    MbAnswer Show(const std::string&, const std::string&, MbButtons buttons, MbIcon) override {
        return buttons == MbButtons::yesNo || buttons == MbButtons::yesNoKeep ? MbAnswer::yes
                                                                              : MbAnswer::ok;
    }
};

// --- typing ---------------------------------------------------------------------

int RunTyping(int keys) {
    const std::string folder =
        std::filesystem::temp_directory_path().string() + "/kivor-bench-typing/";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    setenv("XDG_STATE_HOME", (folder + "state").c_str(), 1);
    // A 1 MB entry: lines of Japanese and ASCII, CP932.
    std::string entry;
    const std::string line = "\x93\xfa\x8b\x4c abcdefghij \x82\xa0\x82\xa2\x82\xa4\r\n";
    while (entry.size() + line.size() < 1000000) entry += line;
    WriteBytes(folder + "20040514.kv1", entry);

    SilentBoxes boxes;
    SetMessageBoxService(&boxes);
    Settings settings = DefaultSettings(folder);
    CMainFrame frame(settings);
    frame.OnInitialUpdate();
    frame.show();
    frame.OpenDayForRecovery("20040514");
    CMainView* editor = frame.MainView();
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);

    // Keys come about every 8 ms (a fast typist), so that a round runs past
    // the journal's limit several times and its writes are in the figure. Only
    // the key's own handling and the events it leads to are timed.
    auto round = [&](bool journal) {
        editor->SetJournalEnabled(journal);
        const int writtenBefore = editor->Journal() ? editor->Journal()->WrittenCount() : 0;
        std::int64_t busy = 0;
        for (int i = 0; i < keys; ++i) {
            const std::int64_t start = NowNs();
            QTest::keyClick(editor, static_cast<char>('a' + i % 26));
            QCoreApplication::processEvents();
            busy += NowNs() - start;
            std::this_thread::sleep_for(std::chrono::milliseconds(8));
            const std::int64_t late = NowNs();
            QCoreApplication::processEvents();  // timers due while "waiting"
            busy += NowNs() - late;
        }
        editor->FlushJournal();
        const int written =
            editor->Journal() ? editor->Journal()->WrittenCount() - writtenBefore : 0;
        return std::pair<double, int>(busy / 1000.0 / keys, written);
    };
    double off = 0, on = 0;
    int writes = 0;
    const int rounds = 4;
    for (int r = 0; r < rounds; ++r) {
        // Alternating which goes first, so that neither always types into
        // the shorter text or the quieter machine.
        for (const bool journal : {r % 2 == 0, r % 2 != 0}) {
            auto [perKey, written] = round(journal);
            (journal ? on : off) += perKey;
            writes += written;
        }
    }
    off /= rounds;
    on /= rounds;
    // What one journal write costs the GUI thread: the copy of the text.
    QElapsedTimer copy;
    copy.start();
    for (int i = 0; i < 20; ++i) (void)editor->document()->toRawText();
    const double copyMs = copy.nsecsElapsed() / 1e6 / 20;
    std::printf("typing at the end of a 1 MB entry (%d keys x %d rounds each, ~8 ms apart)\n", keys,
                rounds);
    std::printf("  journal off: %8.1f us per key\n", off);
    std::printf("  journal on:  %8.1f us per key   (%d journal writes)\n", on, writes);
    std::printf("  ratio on/off: %.3f   (target <= 1.1)\n", on / off);
    std::printf("  GUI-thread copy of the text per journal write: %.2f ms\n", copyMs);
    editor->EndEditing();
    SetMessageBoxService(nullptr);
    std::filesystem::remove_all(folder);
    return 0;
}

// --- kill test: the child -----------------------------------------------------------

int RunChild(const std::string& diary, const std::string& logPath, unsigned seed) {
    SilentBoxes boxes;
    SetMessageBoxService(&boxes);
    CKivorApp app(diary, "");
    if (!app.InitApplication() || !app.InitInstance()) return 2;
    CMainFrame* frame = app.MainFrame();
    CMainView* editor = frame->MainView();
    std::FILE* log = std::fopen(logPath.c_str(), "a");
    std::mt19937 random(seed);
    int day = random() % 3;
    frame->OpenDayForRecovery(kDays[day]);
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    std::int64_t nextSwitch = NowNs() + (800 + random() % 1500) * 1000000ll;
    QTimer keys;
    QObject::connect(&keys, &QTimer::timeout, [&] {
        if (NowNs() >= nextSwitch) {
            day = (day + 1 + random() % 2) % 3;
            frame->OpenDayForRecovery(kDays[day]);
            QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
            nextSwitch = NowNs() + (800 + random() % 1500) * 1000000ll;
        }
        const std::size_t length = editor->document()->characterCount() - 1;
        const char c = TextAt(kDays[day], length);
        if (c == '\n') {
            QTest::keyClick(editor, Qt::Key_Return);
        } else {
            QTest::keyClick(editor, c);
        }
        // What the day holds now, and when: written straight to the kernel.
        std::fprintf(log, "%lld %s %zu\n", static_cast<long long>(NowNs()), kDays[day], length + 1);
        std::fflush(log);
    });
    keys.start(15);
    QApplication::exec();
    return 0;
}

// --- kill test: the parent -----------------------------------------------------------

int RunKills(int count, const char* self) {
    const std::string top = std::filesystem::temp_directory_path().string() + "/kivor-bench-kill/";
    std::filesystem::remove_all(top);
    const std::string diary = top + "diary/";
    const std::string state = top + "state";
    const std::string runtime = top + "runtime";
    const std::string logPath = top + "typed.log";
    for (const std::string& f : {diary, state, runtime}) std::filesystem::create_directories(f);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    WriteBytes(diary + "kivor.ini", "[ini]\r\nPromptToSave=0\r\n");
    for (const char* day : kDays) WriteBytes(diary + day + ".kv1", "");
    RecoveryJournal journal(diary);

    std::mt19937 random(12345);
    int tornEntries = 0, tornJournals = 0, lost = 0, offered = 0, kills = 0;
    std::map<std::string, std::size_t> longestEver;
    for (int k = 0; k < count; ++k) {
        std::filesystem::remove(logPath);
        const pid_t pid = fork();
        if (pid == 0) {
            execl(self, self, "child", diary.c_str(), logPath.c_str(),
                  std::to_string(random()).c_str(), nullptr);
            _exit(127);
        }
        // At a random moment 0.3 to 4.3 s after the start: during the start
        // itself, while typing, during a day switch or a journal write. Only
        // text typed 2 s before the kill must be found again.
        std::this_thread::sleep_for(std::chrono::milliseconds(300 + random() % 4000));
        const std::int64_t killedAt = NowNs();
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        ++kills;

        // What was typed at least 2 s before the kill.
        std::map<std::string, std::size_t> mustHave;
        std::ifstream log(logPath);
        long long t;
        std::string day;
        std::size_t length;
        while (log >> t >> day >> length) {
            if (t <= killedAt - 2000000000ll) mustHave[day] = std::max(mustHave[day], length);
        }
        // What the next start has: the entry, and the journal it offers.
        for (const char* d : kDays) {
            std::size_t best = 0;
            std::string bestBytes;
            const std::optional<std::string> entry = ReadBytes(diary + d + ".kv1");
            const std::optional<std::size_t> entryLength =
                entry ? TypedLength(d, *entry) : std::nullopt;
            if (!entryLength) {
                ++tornEntries;
            } else {
                best = *entryLength;
                bestBytes = *entry;
            }
            if (const auto raw = ReadBytes(journal.PathOf(d))) {
                const std::optional<RecoveredText> text = ParseRecoveryFile(*raw);
                const std::optional<std::size_t> journalLength =
                    text ? TypedLength(d, text->bytes) : std::nullopt;
                if (!journalLength) {
                    ++tornJournals;
                } else {
                    ++offered;
                    if (*journalLength > best) {
                        best = *journalLength;
                        bestBytes = text->bytes;
                    }
                }
            }
            if (best < mustHave[d]) {
                ++lost;
                std::printf("  kill %d: %s holds %zu characters, %zu were typed 2 s before\n", k, d,
                            best, mustHave[d]);
            }
            // The user restores and the day is saved: the next run goes on
            // from the longest text.
            WriteBytes(diary + d + ".kv1", bestBytes);
            journal.Remove(d);
        }
        if ((k + 1) % 10 == 0) {
            std::printf("  %d kills so far: torn entries %d, torn journals %d, lost %d\n", k + 1,
                        tornEntries, tornJournals, lost);
            std::fflush(stdout);
        }
    }
    std::printf("kill test: %d SIGKILLs while typing and switching days\n", kills);
    std::printf("  torn entry files:  %d\n", tornEntries);
    std::printf("  torn journals:     %d\n", tornJournals);
    std::printf("  journals offered:  %d (whole, a day's unsaved text)\n", offered);
    std::printf("  texts lost (typed >= 2 s before the kill, in neither): %d\n", lost);
    std::filesystem::remove_all(top);
    return lost == 0 && tornEntries == 0 && tornJournals == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "typing" && mode != "kill" && mode != "child") {
        std::fprintf(stderr, "usage: recovery_bench typing [KEYS] | kill [COUNT]\n");
        return 2;
    }
    if (mode == "kill") return RunKills(argc > 2 ? std::atoi(argv[2]) : 1000, argv[0]);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (mode == "child" && argc > 4) return RunChild(argv[2], argv[3], std::atoi(argv[4]));
    return RunTyping(argc > 2 ? std::atoi(argv[2]) : 700);
}
