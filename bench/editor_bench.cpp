// Typing in the real editor on the real main window (offscreen): the cost of
// one key press (a character, then Backspace, so the entry keeps its size)
// at the end of a 1 KB and of a 1 MB entry, side by side; and a day switch
// with the open day's checks (look at the file, compare the text) beside the
// checks alone.
//
// editor_bench [benchmark options]: prints the table and the ratios.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTextCursor>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "bench/median_reporter.h"
#include "bench/synthetic_diary.h"
#include "diary/entry_store.h"
#include "diary/open_day.h"
#include "gui/diary/left_view.h"
#include "gui/diary/main_view.h"
#include "gui/window/main_frame.h"
#include "platform/cp932.h"
#include "settings/settings.h"

namespace {

using kivor::EntryDate;

const EntryDate kSmallDay{2004, 5, 14};  // 1 KB
const EntryDate kLargeDay{2004, 5, 15};  // 1 MB
const EntryDate kOtherDay{2004, 5, 16};  // 1 KB

// A 1 MB entry of mostly single-byte lines of varied length (as a diary's
// are), so that the character count alone cannot tell that the text limit
// is far: the exact stored size is needed on every key.
std::string LargeEntry() {
    const std::string words =
        kivor::Sjis("Today I walked to the station and wrote a long diary line 今日は晴れ ");
    std::string text;
    unsigned seed = 1;
    while (text.size() < 1000000 - 200) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t length = 10 + (seed >> 16) % 110;
        for (std::size_t i = 0; i < length; ++i) text += words[(seed + i) % 58];
        text += "\r\n";
    }
    return text;
}

struct Window {
    std::string folder = kivor::bench::MakeTempFolder("kivor-editor-bench-");
    kivor::Settings settings = kivor::DefaultSettings(folder);
    std::unique_ptr<CMainFrame> frame;

    Window() {
        kivor::WriteEntry(folder, kivor::FormatDateKey(kSmallDay),
                          kivor::bench::SyntheticEntryText(1, 1000));
        kivor::WriteEntry(folder, kivor::FormatDateKey(kOtherDay),
                          kivor::bench::SyntheticEntryText(2, 1000));
        kivor::WriteEntry(folder, kivor::FormatDateKey(kLargeDay), LargeEntry());
        frame = std::make_unique<CMainFrame>(settings);
        frame->OnInitialUpdate();
        frame->show();
        QApplication::processEvents();
    }
    ~Window() {
        frame->MainView()->EndEditing();
        frame.reset();
        std::filesystem::remove_all(folder);
    }
    void Open(const EntryDate& date) {
        CLeftView* tree = frame->LeftView();
        tree->SelectNode(*tree->Model().FindDay(date));
        CMainView* editor = frame->MainView();
        editor->setFocus();
        QTextCursor cursor = editor->textCursor();
        cursor.movePosition(QTextCursor::End);
        editor->setTextCursor(cursor);
        QApplication::processEvents();
    }
};

// Made on first use, closed before the application goes.
std::unique_ptr<Window> g_window;

Window& TheWindow() {
    if (!g_window) g_window = std::make_unique<Window>();
    return *g_window;
}

void Press(QWidget* target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

void BM_KeyPress(benchmark::State& state, EntryDate day) {
    Window& window = TheWindow();
    window.Open(day);
    CMainView* editor = window.frame->MainView();
    for (auto _ : state) {
        Press(editor, Qt::Key_A, QStringLiteral("a"));
        Press(editor, Qt::Key_Backspace, QString());
    }
    // The pair is two key presses.
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK_CAPTURE(BM_KeyPress, entry1KB, kSmallDay)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeyPress, entry1MB, kLargeDay)->Unit(benchmark::kMicrosecond);

void BM_DaySwitch(benchmark::State& state) {
    Window& window = TheWindow();
    CLeftView* tree = window.frame->LeftView();
    const kivor::TreeNode* days[2] = {tree->Model().FindDay(kSmallDay),
                                      tree->Model().FindDay(kOtherDay)};
    int i = 0;
    for (auto _ : state) tree->SelectNode(*days[i++ & 1]);
}
BENCHMARK(BM_DaySwitch)->Unit(benchmark::kMicrosecond);

// What the open day's rules add to a switch: looking at the file again and
// comparing the unchanged text.
void BM_OpenDayChecks(benchmark::State& state) {
    Window& window = TheWindow();
    kivor::OpenDay day(window.folder);
    day.Open(kSmallDay);
    const std::string shown = day.Bytes();
    for (auto _ : state) {
        benchmark::DoNotOptimize(day.Save(shown, false));
    }
}
BENCHMARK(BM_OpenDayChecks)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    kivor::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto small = reporter.Time("BM_KeyPress/entry1KB");
    const auto large = reporter.Time("BM_KeyPress/entry1MB");
    const auto sw = reporter.Time("BM_DaySwitch");
    const auto checks = reporter.Time("BM_OpenDayChecks");
    const auto smallCpu = reporter.CpuTime("BM_KeyPress/entry1KB");
    const auto largeCpu = reporter.CpuTime("BM_KeyPress/entry1MB");
    if (small && large && smallCpu && largeCpu) {
        std::printf(
            "key press at the end of a 1 MB entry / 1 KB entry: %.2fx CPU, %.2fx wall "
            "(target <= 1.5x)\n",
            *largeCpu / *smallCpu, *large / *small);
    }
    if (sw && checks) {
        std::printf("open-day checks per day switch: %.1f us of %.1f us (target < 1000 us)\n",
                    *checks, *sw);
    }
    g_window.reset();
    benchmark::Shutdown();
    return 0;
}
