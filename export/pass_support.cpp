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
    std::optional<std::string> text =
        ReadEntry(settings.ProgramFolder, ParseDateKey(dateKey), &error);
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
