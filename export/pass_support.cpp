/*
 * Supplies the pieces the layout passes share: fixed-width digit strings for a day, the opening
 * and ending appended to a page's text, a page's path, a day's entry text and the reporting of a
 * failure. The opening and the ending choose header and footer placement by PageRole through
 * ListPagesGet or EntryPagesGet. ReadDayText turns a failed read into a FileException carrying the
 * entry file's path, which ReportPassFailure later shows after discarding the pages begun.
 */
#include "export/pass_support.h"

#include <optional>

#include "diary/entry_store.h"
#include "export/export_record.h"
#include "export/html_fragments.h"
#include "export/page_layouts.h"

namespace kivor {

namespace {

// The value's last `width` decimal digits, with leading zeros.
std::string Digits(int value, int width) {
    // Starts as `width` zeros and fills from the right, so any unfilled places stay as leading
    // zeros: Digits(5, 2) gives "05", and Digits(12345, 4) gives "2345" because higher digits are
    // dropped. A value of zero or below gives all zeros.
    std::string digits(static_cast<std::size_t>(width), '0');
    for (int i = width - 1; i >= 0 && value > 0; --i, value /= 10)
        digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
    return digits;
}

}  // namespace

DayDigits::DayDigits(const EntryDate& date)
    : Y(Digits(date.year, 4)), M(Digits(date.month, 2)), D(Digits(date.day, 2)) {}

void WritePageOpening(const Settings& s, PageRole role, std::string_view title, std::string& page) {
    WritePageHead(page, title);
    WriteBodyTag(s, page);
    const int32_t where = s.WhereToWriteHeader;
    // The role picks the predicate: with WhereToWriteHeader 2, a day page gets the header and a
    // list page does not.
    if (role == PageRole::list ? ListPagesGet(where) : EntryPagesGet(where))
        WriteHeaderFooter(s, true, page);
}

void WritePageEnding(const Settings& s, PageRole role, std::string& page, CreditBreak lineBreak) {
    const int32_t where = s.WhereToWriteFooter;
    if (role == PageRole::list ? ListPagesGet(where) : EntryPagesGet(where))
        WriteHeaderFooter(s, false, page);
    // Either way the page holds one CRLF: before the credit, or between the credit and the closing
    // tags.
    if (lineBreak == CreditBreak::before) page += "\r\n";
    WriteCredit(page);
    page += lineBreak == CreditBreak::after ? "\r\n</body></html>" : "</body></html>";
}

void WriteMainPageEnding(const Settings& s, std::string& page, CreditBreak lineBreak) {
    // The link goes before WritePageEnding so that it precedes the footer and the credit.
    if (s.AddHomePageLink != 0) WriteHomePageLink(s, page);
    WritePageEnding(s, PageRole::list, page, lineBreak);
}

std::string ExportPagePath(const Settings& settings, const std::string& name) {
    return settings.ExportHtmlPath + "/" + name;
}

std::string ReadDayText(const Settings& settings, const std::string& dateKey, RunStamps* stamps) {
    int error = 0;
    FileStamp stamp;
    // A stamp is asked for only when the run keeps a record.
    std::optional<std::string> text = ReadEntry(settings.ProgramFolder, std::string_view(dateKey),
                                                &error, nullptr, stamps ? &stamp : nullptr);
    // The exception names the entry file's full path rather than the DateKey, so the message shown
    // later points at the actual file.
    if (!text)
        throw FileException(FileCauseFromErrno(error), error,
                            EntryFilePath(settings.ProgramFolder, dateKey));
    // Noted only after a successful read, so the record never holds a day that failed.
    if (stamps) stamps->NoteEntry(dateKey, stamp);
    return std::move(*text);
}

void ReportPassFailure(MessageBoxService& boxes, const std::string& message, FileException failure,
                       std::initializer_list<PageFile*> openPages) {
    // Discarding first removes the temporary files and leaves the old pages whole before the boxes
    // are shown.
    for (PageFile* page : openPages) page->Discard();
    ShowLastError(boxes, failure.m_lOsError);
    AppMessageBox(boxes, message + failure.m_strFileName);
}

}  // namespace kivor
