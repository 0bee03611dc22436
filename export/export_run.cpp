#include "export/export_run.h"

#include <cctype>
#include <filesystem>
#include <optional>

#include "export/export_texts.h"
#include "export/page_layouts.h"
#include "platform/cp932.h"
#include "platform/file.h"

namespace kivor {

namespace {

bool SameFile(const std::string& nativeA, const std::string& nativeB) {
    std::error_code ec;
    return std::filesystem::equivalent(nativeA, nativeB, ec) && !ec;
}

// The names of the diary's own files, lower case: the main page must never
// take one of them in the diary folder.
bool IsDiaryFileName(const std::string& name) {
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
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

// Creates (or empties) the main page and closes it at once. Gives false
// when the folder is missing and was not created: the run then stops.
bool ProbeExportFolder(const Settings& settings, MessageBoxService& boxes) {
    try {
        File probe(ExportPagePath(settings, settings.HtmlTopFileName),
                   File::modeCreate | File::modeWrite);
        probe.Close();
        return true;
    } catch (const FileException& e) {
        // Any other cause is left to the pass, which meets it again and reports it.
        if (e.m_cause != FileCause::badPath) return true;
    }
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
                       MessageBoxService& boxes) {
    if (inputs.folder.empty()) {
        boxes.Show(kNoExportFolder(), kCaptionCaution(), MbButtons::ok, MbIcon::exclamation);
        return ExportResult::stopped;
    }
    settings.ExportHtmlPath = inputs.folder;
    if (inputs.mainFileName.empty()) {
        boxes.Show(kNoMainFileName(), kCaptionCaution(), MbButtons::ok, MbIcon::exclamation);
        return ExportResult::stopped;
    }
    if (!IsPlainFileName(inputs.mainFileName)) {
        boxes.Show(kMainFileNotPlain(), kCaptionCaution(), MbButtons::ok, MbIcon::exclamation);
        return ExportResult::refused;
    }
    if (MainPageIsDiaryFile(settings, settings.ExportHtmlPath, inputs.mainFileName)) {
        boxes.Show(kMainFileIsDiaryFile(), kCaptionCaution(), MbButtons::ok, MbIcon::exclamation);
        return ExportResult::refused;
    }
    settings.HtmlTopFileName = inputs.mainFileName;

    tree.ClearLabels();
    tree.CollectLabels(tree.Root());
    if (settings.NewerIsUpper != 0) tree.PutNewerDaysFirst();

    if (!ProbeExportFolder(settings, boxes)) return ExportResult::stopped;

    const PassInputs pass{settings, tree.Labels(), inputs.title};
    bool written = true;
    switch (inputs.layout) {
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
            break;  // no pass: only the probe's empty main page
    }
    if (!written) return ExportResult::failed;

    boxes.Show(kExportDone(), kCaptionSuccess(), MbButtons::ok, MbIcon::information);
    return ExportResult::succeeded;
}

}  // namespace kivor
