// The calendar in the main window: the banner's words for the day, the
// tree's colours of Sundays, holidays and Saturdays, and both following the
// options' page at once.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QColor>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "gui/diary/left_view.h"
#include "gui/diary/new_entry_dlg.h"
#include "gui/platform/property_sheet.h"
#include "gui/window/command_table.h"
#include "gui/window/print_commands.h"
#include "gui/window/title_view.h"
#include "gui_support/frame_fixture.h"

namespace kivor::test {
namespace {

// Helpers read the banner's calendar words and a tree day's colour, and drive the options sheet
// from inside its own modal loop.
class CalendarWindowTest : public FrameFixture {
  protected:
    // A hidden box reads "(hidden)", so a test can tell it apart from a visible box with empty
    // text.
    QString BannerCalendar() const {
        const CCalendarWordsBox* box = m_frame->TitleView()->m_editCalendar;
        return box->isVisible() ? box->text() : QString("(hidden)");
    }
    // An invalid QVariant means the day has no colour of its own, which is how the tests recognise
    // colours switched off.
    QVariant Foreground(const std::string& key) const {
        return IndexOfDay(key).data(Qt::ForegroundRole);
    }
    // Runs the options command and clicks the given boxes of its calendar
    // page, then OK.
    void ClickCalendarOptions(std::vector<int> ids) {
        // The sheet is modal, so trigger() below does not return until it closes; the clicks are
        // queued on a zero timer so they run inside that modal loop, and a failed ASSERT here
        // leaves only the lambda.
        QTimer::singleShot(0, [ids] {
            auto* sheet = qobject_cast<PropertySheet*>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            // Page 1 is the calendar page, and each check box is found by an object name equal to
            // its numeric id.
            sheet->SetActivePage(1);
            for (int id : ids) sheet->Page(1)->findChild<QCheckBox*>(QString::number(id))->click();
            sheet->OkButton()->click();
        });
        m_frame->Action(ID_OPTIONS)->trigger();
    }
};

// A holiday's name follows the era after a space, and a day with none shows the era alone;
// 20190501 is shown as 元年 and 19890107 still as 昭和64年.
TEST_F(CalendarWindowTest, bannerShowsEraAndHolidayAfterTheWeekday) {
    for (const char* key : {"20261103", "20261104", "20190501", "19890107"}) WriteDay(key, "x");
    Start();
    const struct {
        const char* key;
        const char* weekday;
        const char* calendar;
    } cases[] = {
        {"20261103", "火", "令和8年 文化の日"},
        {"20261104", "水", "令和8年"},
        {"20190501", "水", "令和元年 天皇の即位の日"},
        {"19890107", "土", "昭和64年"},
    };
    for (const auto& c : cases) {
        ClickDay(c.key);
        EXPECT_EQ(m_frame->TitleView()->m_editWeekday->text(), QString::fromUtf8(c.weekday));
        EXPECT_EQ(BannerCalendar(), QString::fromUtf8(c.calendar)) << c.key;
    }
}

TEST_F(CalendarWindowTest, treeColoursSundaysAndHolidaysRedSaturdaysBlueAndKeepsTheLabels) {
    // Sunday, Saturday, a Tuesday holiday, a Wednesday.
    for (const char* key : {"20261101", "20261107", "20261103", "20261104"}) WriteDay(key, "x");
    Start();
    const QColor sunday = Foreground("20261101").value<QColor>();
    const QColor saturday = Foreground("20261107").value<QColor>();
    EXPECT_TRUE(sunday.isValid());
    EXPECT_GT(sunday.red(), sunday.blue());
    EXPECT_GT(saturday.blue(), saturday.red());
    // A holiday on a weekday takes the same colour as a Sunday.
    EXPECT_EQ(Foreground("20261103").value<QColor>(), sunday);
    // A plain weekday has no foreground at all, not a black one.
    EXPECT_FALSE(Foreground("20261104").isValid());
    // Colouring leaves the label as the two-digit day followed by 日.
    EXPECT_EQ(IndexOfDay("20261103").data().toString(), QString::fromUtf8("03日"));
}

TEST_F(CalendarWindowTest, theOptionsPageChangesTreeAndBannerAtOnce) {
    WriteDay("20261107", "x");
    Start();
    ClickDay("20261107");
    EXPECT_EQ(BannerCalendar(), QString::fromUtf8("令和8年"));
    ASSERT_TRUE(Foreground("20261107").isValid());

    // Colours off, 和暦 off, 六曜 on.
    ClickCalendarOptions({1081, 1082, 1084});
    // The tree repaints as soon as the sheet's OK is clicked, without a restart.
    EXPECT_FALSE(Foreground("20261107").isValid());
    // With the era off and 六曜 on, the banner shows the 六曜 alone.
    EXPECT_EQ(BannerCalendar(), QString::fromUtf8("赤口"));
    // The choice is also written to the settings.
    EXPECT_EQ(m_settings.CalendarRokuyo, 1);

    // The day's text is not touched by any of it.
    EXPECT_EQ(*DayFile("20261107"), "x");
}

TEST_F(CalendarWindowTest, aStartWithTheOptionsOffShowsNoCalendar) {
    // The options are set before Start, so the window is built with them off.
    m_settings.CalendarColors = 0;
    m_settings.CalendarEra = 0;
    WriteDay("20261103", "x");
    Start();
    ClickDay("20261103");
    // The holiday's name has no option of its own: it shows whenever there is one.
    EXPECT_EQ(BannerCalendar(), QString::fromUtf8("文化の日"));
    EXPECT_FALSE(Foreground("20261103").isValid());
}

TEST_F(CalendarWindowTest, newEntryDialogColoursItsCalendarAndNamesTheChosenHoliday) {
    // Each pass builds a fresh dialog, first with colours on and then off.
    for (int colors : {1, 0}) {
        m_settings.CalendarColors = colors;
        CNewEntryDlg dialog(&m_settings);
        QCalendarWidget* calendar = dialog.m_dateCtrl->calendarWidget();
        dialog.m_dateCtrl->setDate(QDate(2026, 11, 3));
        EXPECT_EQ(dialog.m_labelHoliday->text(), QString::fromUtf8("文化の日"));
        // Formats are read only once the page is showing, since the dialog colours the days of the
        // page it shows.
        calendar->setCurrentPage(2026, 11);
        const QColor holiday = calendar->dateTextFormat(QDate(2026, 11, 3)).foreground().color();
        const QColor saturday = calendar->weekdayTextFormat(Qt::Saturday).foreground().color();
        const QColor monday = calendar->weekdayTextFormat(Qt::Monday).foreground().color();
        if (colors) {
            EXPECT_GT(holiday.red(), holiday.blue());
            EXPECT_GT(saturday.blue(), saturday.red());
        } else {
            // With colours off the holiday carries no foreground brush at all, and Saturday looks
            // the same as Monday.
            EXPECT_FALSE(calendar->dateTextFormat(QDate(2026, 11, 3))
                             .hasProperty(QTextFormat::ForegroundBrush));
            EXPECT_EQ(saturday, monday);
        }
        // A day of another month colours when its page shows.
        calendar->setCurrentPage(2027, 3);
        // The brush is present exactly when colours are on.
        EXPECT_EQ(
            calendar->dateTextFormat(QDate(2027, 3, 22)).hasProperty(QTextFormat::ForegroundBrush),
            colors == 1);
        // Choosing a day with no holiday empties the label.
        dialog.m_dateCtrl->setDate(QDate(2026, 11, 4));
        EXPECT_EQ(dialog.m_labelHoliday->text(), QString());
    }
}

TEST_F(CalendarWindowTest, printoutIsHeadedByDateWeekdayEraAndHoliday) {
    WriteDay("20261103", "晴れ\n散歩");
    Start();
    ClickDay("20261103");
    auto* printing = m_frame->findChild<PrintCommands*>();
    ASSERT_NE(printing, nullptr);
    // The heading gives the day unpadded, the weekday in parentheses, then the era and the
    // holiday, followed by the entry's lines.
    EXPECT_EQ(printing->OpenDayPrintout()->toPlainText(),
              QString::fromUtf8("2026年11月3日(火) 令和8年 文化の日\n晴れ\n散歩"));

    // Printed to a PDF file, as the print dialog's "print to file" does.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(m_dir / "day.pdf"));
    printing->PrintOpenDay(printer);
    const std::string pdf = ReadFileBytes(m_dir / "day.pdf");
    // Only the PDF signature is checked, not what the pages hold.
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    // The 和暦 follows its option.
    m_settings.CalendarEra = 0;
    // The printout text is built again on each call, so a change made straight to m_settings shows
    // without the options page.
    EXPECT_EQ(printing->OpenDayPrintout()->toPlainText(),
              QString::fromUtf8("2026年11月3日(火) 文化の日\n晴れ\n散歩"));
}

}  // namespace
}  // namespace kivor::test
