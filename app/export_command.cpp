#include "app/export_command.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "app/app_texts.h"
#include "diary/calendar_tree.h"
#include "diary/entry_store.h"
#include "export/export_run.h"
#include "platform/cp932.h"
#include "platform/diary_folder.h"
#include "settings/settings.h"

namespace kivor {

namespace {

// An option's UTF-8 text as CP932; reports and gives nullopt when CP932
// cannot hold it.
std::optional<std::string> OptionText(const char* name, const std::string& utf8) {
    std::optional<std::string> cp932 = Utf8ToCp932(utf8);
    if (!cp932)
        std::fprintf(stderr, "kivor: %s holds a character that Shift-JIS (CP932) cannot hold\n",
                     name);
    return cp932;
}

// The progress line of `kivor export` on a terminal: "書き出し中 N / M 日",
// rewritten in place a few times a second and cleared before any message.
class TerminalProgress {
  public:
    explicit TerminalProgress(std::FILE* stream) : m_stream(stream) {}

    bool Update(std::size_t done, std::size_t total) {
        const auto now = std::chrono::steady_clock::now();
        if (m_shown && done != total && now - m_last < std::chrono::milliseconds(100)) return true;
        m_last = now;
        std::fprintf(m_stream, "\r%s\033[K", ExportProgressText(done, total).c_str());
        std::fflush(m_stream);
        m_shown = true;
        return true;
    }
    void Clear() {
        if (!m_shown) return;
        std::fputs("\r\033[K", m_stream);
        std::fflush(m_stream);
        m_shown = false;
    }

  private:
    std::FILE* m_stream;
    bool m_shown = false;
    std::chrono::steady_clock::time_point m_last;
};

bool IsExistingFolder(const std::string& utf8) {
    std::error_code ec;
    return std::filesystem::is_directory(utf8, ec);
}

}  // namespace

MbAnswer StreamMessageBox::Show(const std::string& text, const std::string& caption,
                                MbButtons buttons, MbIcon) {
    MbAnswer answer = MbAnswer::ok;
    const char* shownAnswer = "";
    switch (buttons) {
        case MbButtons::ok:
            answer = MbAnswer::ok;
            break;
        case MbButtons::okCancel:
            answer = MbAnswer::cancel;
            shownAnswer = " [Cancel]";
            break;
        case MbButtons::yesNo:
            answer = m_yes ? MbAnswer::yes : MbAnswer::no;
            shownAnswer = m_yes ? " [Yes]" : " [No]";
            break;
        case MbButtons::yesNoKeep:  // no question of the export has it
            answer = MbAnswer::yes;
            shownAnswer = " [Yes]";
            break;
    }
    if (beforeMessage) beforeMessage();
    std::fprintf(m_stream, "%s: %s%s\n", Cp932ToUtf8Lossy(caption).c_str(),
                 Cp932ToUtf8Lossy(text).c_str(), shownAnswer);
    std::fflush(m_stream);
    return answer;
}

int RunExportCommand(const CommandLine& line) {
    if (line.exportHelp) {
        std::fputs(ExportUsageText().c_str(), stdout);
        return 0;
    }
    StreamMessageBox boxes(stderr, line.yes);

    // A mistyped diary folder must not publish an empty diary over the site.
    if (line.folder && !IsExistingFolder(*line.folder)) {
        std::fprintf(stderr, "kivor: %s\n", MissingDiaryFolderText(*line.folder).c_str());
        return 1;
    }

    const DiaryFolderResult folder = ResolveDiaryFolder(line.folder, RunningProgramPath());
    if (!folder.ok) {
        AppMessageBox(boxes, kBadProgramNameMessage());
        return 1;
    }

    Settings settings;
    LoadSettings(settings, folder.folderCp932);

    ExportInputs inputs;
    inputs.folder = settings.ExportHtmlPath;
    inputs.mainFileName = settings.HtmlTopFileName;
    inputs.title = settings.HtmlTitle;
    inputs.layout = settings.ExportHtmlType;
    if (line.out) {
        std::optional<std::string> text = OptionText("--out", *line.out);
        if (!text) return 2;
        inputs.folder = *text;
    }
    if (line.mainName) {
        std::optional<std::string> text = OptionText("--main", *line.mainName);
        if (!text) return 2;
        inputs.mainFileName = *text;
    }
    if (line.title) {
        std::optional<std::string> text = OptionText("--title", *line.title);
        if (!text) return 2;
        inputs.title = *text;
    }
    if (line.layout) inputs.layout = *line.layout;
    inputs.modern = line.modern || settings.ExportModernHtml != 0;

    CalendarTree tree(settings);
    tree.Build(ListEntryDates(settings.ProgramFolder));

    // The settings changed by the run stay in memory: nothing is saved.
    // A progress line only for a person watching: never into a file or a pipe.
    TerminalProgress progress(stderr);
    ExportProgressFn callback;
    if (::isatty(STDERR_FILENO)) {
        callback = [&](std::size_t done, std::size_t total) {
            return progress.Update(done, total);
        };
        boxes.beforeMessage = [&] { progress.Clear(); };
    }
    switch (RunExport(settings, tree, inputs, boxes, callback)) {
        case ExportResult::succeeded:
            return 0;
        case ExportResult::refused:
            return 2;  // a main file name that may not be used, like a usage error
        default:
            return 1;
    }
}

}  // namespace kivor
