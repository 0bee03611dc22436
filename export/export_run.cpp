#include "export/export_run.h"

#include <cctype>
#include <filesystem>
#include <optional>

#include "export/export_record.h"
#include "export/export_texts.h"
#include "export/modern_pages.h"
#include "export/page_batch.h"
#include "export/page_layouts.h"
#include "export/pass_support.h"
#include "platform/cp932.h"
#include "platform/file.h"

namespace kivor {

namespace {

std::string AsciiLower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool SameFile(const std::string& nativeA, const std::string& nativeB) {
    std::error_code ec;
    return std::filesystem::equivalent(nativeA, nativeB, ec) && !ec;
}

// The names of the diary's own files, lower case: the main page must never
// take one of them in the diary folder.
bool IsDiaryFileName(const std::string& name) {
    const std::string lower = AsciiLower(name);
    if (lower == "kivor.ini" || lower == "header.txt" || lower == "footer.txt") return true;
    return lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".kv1") == 0;
}

// True when the main page would overwrite one of the diary's own files: the
// export folder is the diary folder and the name is that of an entry file
// (any *.kv1), kivor.ini, header.txt or footer.txt, in any case, whether or
// not the file exists yet. The export folder defaults to the diary folder,
// so one mistyped name could cost a day's entry.
bool MainPageIsDiaryFile(const Settings& settings, const std::string& folder,
                         const std::string& mainFileName) {
    if (!IsDiaryFileName(mainFileName)) return false;
    const std::optional<std::string> target = NativePath(folder);
    const std::optional<std::string> diary = NativePath(settings.ProgramFolder);
    return target && diary && SameFile(*target, *diary);
}

// The pages for today's web write their feed beside the main page: a main
// page of that name (in any case, for file systems that ignore it) would be
// overwritten by the feed.
bool MainPageIsTheFeed(const ExportInputs& inputs) {
    return inputs.modern && inputs.layout >= 1 && inputs.layout <= 3 &&
           AsciiLower(inputs.mainFileName) == kFeedFileName;
}

bool IsFolder(const std::string& pathCp932) {
    const std::optional<std::string> native = NativePath(pathCp932);
    std::error_code ec;
    return native && std::filesystem::is_directory(*native, ec);
}

// Makes sure the export folder exists, offering to create it. Gives false
// when it is missing and was not created: the run then stops. The published
// main page is left as it is until its new bytes are complete.
bool ProbeExportFolder(const Settings& settings, MessageBoxService& boxes) {
    const std::optional<std::string> native = NativePath(settings.ExportHtmlPath);
    std::error_code ec;
    // Anything else at the path is left to the pass, which reports it.
    if (!native || IsFolder(settings.ExportHtmlPath) ||
        std::filesystem::symlink_status(*native, ec).type() !=
            std::filesystem::file_type::not_found)
        return true;
    const MbAnswer answer =
        boxes.Show(kFolderQuestionStart() + settings.ExportHtmlPath + kFolderQuestionEnd(),
                   kCaptionConfirm(), MbButtons::yesNo, MbIcon::question);
    if (answer != MbAnswer::yes) return false;
    if (MakeFolder(settings.ExportHtmlPath) != 0) {
        AppMessageBox(boxes, kMakeFolderFailed());
        return false;
    }
    return true;
}

// A layout other than 1, 2 and 3 (from a hand-edited kivor.ini) runs no
// pass; the main page is left empty, as the run always did.
bool WriteEmptyMainPage(const Settings& settings, PageCounts& counts, MessageBoxService& boxes) {
    PageFile page(&counts);
    try {
        page.Create(ExportPagePath(settings, settings.HtmlTopFileName));
        page.Close();
        return true;
    } catch (const FileException& e) {
        ReportPassFailure(boxes, kLayout1Failed044(), e, {&page});
        return false;
    }
}

// The message of a failed file operation in the layout's pass.
std::string PassFailureText(int layout) {
    return layout == 2   ? kLayout2Failed024()
           : layout == 3 ? kLayout3Failed049()
                         : kLayout1Failed044();
}

// Names the pages still waiting and makes every name durable; reports a
// failure (when no failure was reported before) and gives false.
bool MakePagesDurable(PageBatch& batch, int layout, MessageBoxService& boxes, bool report) {
    try {
        batch.Finish();
        return true;
    } catch (const FileException& e) {
        if (report) ReportPassFailure(boxes, PassFailureText(layout), e, {});
        return false;
    }
}

// " (書き出し N ページ、変更なし M ページ)" for the closing message.
std::string CountsText(const PageCounts& counts) {
    return kCountsWritten() + std::to_string(counts.written) + kCountsUnchanged() +
           std::to_string(counts.unchanged) + kCountsEnd();
}

}  // namespace

bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (IsCp932LeadByte(c) && i + 1 < name.size()) {
            ++i;  // a trail byte may be 0x5C without being a backslash
            continue;
        }
        if (c == '/' || c == '\\' || c == '\0') return false;
    }
    return true;
}

ExportResult RunExport(Settings& settings, CalendarTree& tree, const ExportInputs& inputs,
                       MessageBoxService& boxes, const ExportProgressFn& progress) {
    if (inputs.folder.empty()) {
        boxes.Show(kNoExportFolder(), kCaptionCaution(), MbButtons::ok, MbIcon::exclamation);
        return ExportResult::stopped;
    }
    settings.ExportHtmlPath = inputs.folder;
    if (inputs.mainFileName.empty()) {
        // No plain file name either: refused like the others.
        boxes.Show(kNoMainFileName(), kCaptionCaution(), MbButtons::ok, MbIcon::exclamation);
        return ExportResult::refused;
    }
    if (!IsPlainFileName(inputs.mainFileName)) {
        boxes.Show(kMainFileNotPlain(), kCaptionCaution(), MbButtons::ok, MbIcon::exclamation);
        return ExportResult::refused;
    }
    if (MainPageIsTheFeed(inputs)) {
        boxes.Show(kMainFileIsFeed(), kCaptionCaution(), MbButtons::ok, MbIcon::exclamation);
        return ExportResult::refused;
    }
    if (MainPageIsDiaryFile(settings, settings.ExportHtmlPath, inputs.mainFileName)) {
        boxes.Show(kMainFileIsDiaryFile(), kCaptionCaution(), MbButtons::ok, MbIcon::exclamation);
        return ExportResult::refused;
    }
    settings.HtmlTopFileName = inputs.mainFileName;

    // The run's own list: the tree may be rebuilt while the window repaints.
    const std::vector<EntryDate> dates = tree.DatesInDisplayOrder(settings.NewerIsUpper != 0);

    if (!ProbeExportFolder(settings, boxes)) return ExportResult::stopped;

    PageCounts counts;
    // Nothing the pages are made of changed since the last run into this
    // folder, and its pages are as it left them: they stay, unread.
    const bool modern = inputs.modern && inputs.layout >= 1 && inputs.layout <= 3;
    const std::uint64_t signature =
        ExportSignature(settings, inputs.title, inputs.layout, modern, dates);
    const ExportRecord record(settings);
    if (record.StillHolds(signature, dates, &counts.unchanged)) {
        boxes.Show(kExportDone() + CountsText(counts), kCaptionSuccess(), MbButtons::ok,
                   MbIcon::information);
        return ExportResult::succeeded;
    }
    record.Forget();
    RunStamps stamps(WallClockNs());
    counts.stamps = &stamps;

    // The pages take their names in batches, each once its bytes are on the
    // disk; the run reports its end only when every page it wrote is there.
    PageBatch batch;
    counts.batch = &batch;
    const FolderNames before = TidyExportFolder(settings.ExportHtmlPath);
    ExportProgress tracker(progress, dates.size());
    const PassInputs pass{settings, dates, inputs.title, counts, before, tracker};
    bool written = true;
    try {
        tracker.Start();
        switch (modern ? 0 : inputs.layout) {
            case 0:
                written = ExportModernPages(pass, inputs.layout, boxes);
                break;
            case 1:
                written = ExportLayout1(pass, boxes);
                break;
            case 2:
                written = ExportLayout2(pass, boxes);
                break;
            case 3:
                written = ExportLayout3(pass, boxes);
                break;
            default:
                written = WriteEmptyMainPage(settings, counts, boxes);
                break;
        }
    } catch (const ExportCancelled&) {
        // What the run wrote stays, durable like a finished run's pages.
        if (!MakePagesDurable(batch, inputs.layout, boxes, true)) return ExportResult::failed;
        boxes.Show(kExportCancelled() + CountsText(counts), kCaptionCancelled(), MbButtons::ok,
                   MbIcon::information);
        return ExportResult::cancelled;
    }
    // A failed run leaves the pages it completed, whole and durable too.
    if (!MakePagesDurable(batch, inputs.layout, boxes, written) || !written)
        return ExportResult::failed;
    record.Keep(signature, stamps);

    boxes.Show(kExportDone() + CountsText(counts), kCaptionSuccess(), MbButtons::ok,
               MbIcon::information);
    return ExportResult::succeeded;
}

}  // namespace kivor
