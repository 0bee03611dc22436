#include "export/pass_support.h"

#include <optional>

#include "diary/entry_date.h"
#include "diary/entry_store.h"
#include "export/page_layouts.h"

namespace kivor {

std::string ExportPagePath(const Settings& settings, const std::string& name) {
    return settings.ExportHtmlPath + "/" + name;
}

std::string ReadDayText(const Settings& settings, const std::string& dateKey) {
    int error = 0;
    // A key of a real date names its file as it is; any other is rolled over
    // into a date first, as the key's digits are read.
    std::optional<std::string> text =
        ParseStrictDateKey(dateKey)
            ? ReadEntry(settings.ProgramFolder, std::string_view(dateKey), &error)
            : ReadEntry(settings.ProgramFolder, ParseDateKey(dateKey), &error);
    if (!text)
        throw FileException(FileCauseFromErrno(error), error,
                            EntryFilePath(settings.ProgramFolder, dateKey));
    return std::move(*text);
}

void ReportPassFailure(MessageBoxService& boxes, const std::string& message, FileException failure,
                       std::initializer_list<PageFile*> openPages) {
    for (PageFile* page : openPages) page->Discard();
    ShowLastError(boxes, failure.m_lOsError);
    AppMessageBox(boxes, message + failure.m_strFileName);
}

}  // namespace kivor
