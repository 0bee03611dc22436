// Layout 3: the main page lists years and links to one page per month; a
// month page begins with its month's first day, receives that month's days
// and is finished (back link, footer, credit) when the next month begins or
// after the last day. Each month page is written whole when it is finished.
#include "diary/calendar_tree.h"
#include "export/export_texts.h"
#include "export/html_fragments.h"
#include "export/page_layouts.h"
#include "export/pass_support.h"

namespace kivor {

namespace {

// One run of layout 3, in the steps of its pages.
class MonthPagesPass {
  public:
    explicit MonthPagesPass(const PassInputs& in)
        : m_in(in),
          m_s(in.settings),
          m_mainPage(&in.counts, &in.before),
          m_monthPage(&in.counts, &in.before) {}

    bool Run(MessageBoxService& boxes) {
        try {
            OpenMainPage();
            for (const EntryDate& date : m_in.dates) WriteDay(DayDigits(date));
            const bool lastMonthWritten = FinishLastMonthPage(boxes);
            FinishMainPage();
            return lastMonthWritten;
        } catch (const FileException& e) {
            ReportPassFailure(boxes, kLayout3Failed049(), e, {&m_mainPage, &m_monthPage});
            return false;
        }
    }

  private:
    void OpenMainPage() {
        m_mainPage.Create(ExportPagePath(m_s, m_s.HtmlTopFileName));
        WritePageOpening(m_s, PageRole::list, m_in.title, m_mainPage.Bytes());
    }

    // A day: its year's heading and its month's link and page when they are
    // new, then the day on its month page.
    void WriteDay(const DayDigits& day) {
        if (day.Y != m_prevY) BeginYear(day);
        if (day.M != m_prevM) BeginMonth(day);
        std::string text = ReadDayText(m_s, day.Key(), m_in.counts.stamps);
        ConvertLineBreaks(text);
        std::string& page = m_monthPage.Bytes();
        WriteTitleTable(m_s, m_s.ColorTitleLetter, m_s.ColorTitleBackGround,
                        day.M + kMonthMark() + day.D + kDayMark(), page);
        page += "<p>";
        WriteFontText(m_s, m_s.ColorMainLetter, text, page);
        page += "<p>";
        m_prevY = day.Y;
        m_prevM = day.M;
        m_in.progress.DayDone();
    }

    // The year's heading on the main page.
    void BeginYear(const DayDigits& day) {
        std::string& out = m_mainPage.Bytes();
        WriteTitleTable(m_s, m_s.ColorTitleLetter, m_s.ColorTitleBackGround, day.Y + kYearMark(),
                        out);
        out += "<p>";
        m_prevM = NoDayYet();
    }

    // The month's link on the main page (its href unquoted, as it always
    // was), and its page begun in place of the last month's, which is
    // finished first.
    void BeginMonth(const DayDigits& day) {
        const std::string name = day.MonthPageName();
        std::string& out = m_mainPage.Bytes();
        out += "<a href=";
        out += name;
        out += " >";
        out += day.M;
        out += kMonthMark();
        out += "</a><p>";
        FinishMonthPage();
        m_monthPage.Create(ExportPagePath(m_s, name));
        WritePageOpening(m_s, PageRole::list,
                         m_in.title + " " + day.Y + kYearMark() + day.M + kMonthMark(),
                         m_monthPage.Bytes());
    }

    // The month page's end: the link back, the footer of list pages, the
    // credit and the page end; then the page is written.
    void FinishMonthPage() {
        if (!m_monthPage.IsOpen()) return;
        std::string& page = m_monthPage.Bytes();
        WriteBackLink(m_s, page);
        WritePageEnding(m_s, PageRole::list, page);
        m_monthPage.Close();
    }

    // A failure finishing the last month page is reported on its own; the
    // main page is completed all the same, but the run has failed.
    bool FinishLastMonthPage(MessageBoxService& boxes) {
        try {
            FinishMonthPage();
            return true;
        } catch (const FileException& e) {
            ReportPassFailure(boxes, kLastMonthPageFailed021(), e, {&m_monthPage});
            return false;
        }
    }

    void FinishMainPage() {
        WriteMainPageEnding(m_s, m_mainPage.Bytes());
        m_mainPage.Close();
    }

    const PassInputs& m_in;
    const Settings& m_s;
    PageFile m_mainPage;
    PageFile m_monthPage;  // the month page receiving its days
    std::string m_prevY = NoDayYet(), m_prevM = NoDayYet();
};

}  // namespace

bool ExportLayout3(const PassInputs& in, MessageBoxService& boxes) {
    return MonthPagesPass(in).Run(boxes);
}

}  // namespace kivor
