// Finding and browsing on a real main window (offscreen): the find bar,
// on this day, statistics, the hint of an empty diary and today at start.
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTreeWidget>

#include "gui/diary/find_bar.h"
#include "gui/diary/left_view.h"
#include "gui/diary/main_view.h"
#include "gui/diary/on_this_day_dlg.h"
#include "gui/diary/search_pane.h"
#include "gui/diary/stats_dlg.h"
#include "gui/window/editor_area.h"
#include "gui/window/title_view.h"
#include "gui_support/frame_fixture.h"

namespace kivor::test {
namespace {

// Helpers reach the find bar and read the editor's selection and the block it sits in.
class FindingTest : public FrameFixture {
  protected:
    CFindBar* Bar() const { return m_frame->EditorArea()->FindBar(); }
    QString Selected() const { return m_frame->MainView()->textCursor().selectedText(); }
    int SelectedLine() const { return m_frame->MainView()->textCursor().blockNumber(); }
    // Enters text into the find field as an input method commits it.
    void Enter(const QString& text) {
        // A commit event delivers text the way an input method does, which key clicks cannot do
        // for kana.
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(Bar()->Field(), &event);
    }
};

// "abc" has three hits here: fullwidth ＡＢＣ, plain abc and Abc, so both width and case are folded.
TEST_F(FindingTest, ctrlFFindsInTheOpenEntryByTheSearchRules_nextPreviousRoundAndEsc) {
    WriteDay("20040514", "ＡＢＣと表示\nｶﾞｲﾄﾞのabc\n最後の Abc");
    Start();
    ClickDay("20040514");
    FocusEditor();
    QTest::keyClick(m_frame->MainView(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(Bar()->isVisible());
    EXPECT_TRUE(Bar()->Field()->hasFocus());

    QTest::keyClicks(Bar()->Field(), "abc");  // found as typed
    EXPECT_EQ(Selected(), "ＡＢＣ");
    // The status reads the current hit's position over the total.
    EXPECT_EQ(Bar()->Status()->text(), "1 / 3");
    // Return moves to the next hit; the second one is on block 1, the second line.
    QTest::keyClick(Bar()->Field(), Qt::Key_Return);
    EXPECT_EQ(Selected(), "abc");
    EXPECT_EQ(SelectedLine(), 1);
    QTest::keyClick(Bar()->Field(), Qt::Key_Return);
    EXPECT_EQ(Selected(), "Abc");
    QTest::keyClick(Bar()->Field(), Qt::Key_Return);
    EXPECT_EQ(Selected(), "ＡＢＣ") << "round to the first";
    QTest::keyClick(Bar()->Field(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), "Abc") << "previous goes round backwards";

    Bar()->Field()->clear();
    Enter("ガイド");
    // Fullwidth ガイド matches halfwidth ｶﾞｲﾄﾞ, whose voiced marks are separate characters.
    EXPECT_EQ(Selected(), "ｶﾞｲﾄﾞ");
    Bar()->Field()->clear();
    QTest::keyClicks(Bar()->Field(), "\\");
    EXPECT_EQ(Bar()->Status()->text(), "見つかりません") << "the trail byte of 表 is no backslash";

    // Escape hides the bar and hands focus back to the editor.
    QTest::keyClick(Bar()->Field(), Qt::Key_Escape);
    EXPECT_FALSE(Bar()->isVisible());
    EXPECT_TRUE(m_frame->MainView()->hasFocus());
    EXPECT_EQ(DayFile("20040514").value_or(""), "ＡＢＣと表示\nｶﾞｲﾄﾞのabc\n最後の Abc")
        << "finding changes nothing";
}

TEST_F(FindingTest, findBarKanaOptionAndAllWords) {
    WriteDay("20040514", "ひらがなの日\nカタカナの日");
    Start();
    ClickDay("20040514");
    FocusEditor();
    QTest::keyClick(m_frame->MainView(), Qt::Key_F, Qt::ControlModifier);
    Enter("ヒラガナ");
    // Without the kana option, katakana does not match hiragana.
    EXPECT_EQ(Bar()->Status()->text(), "見つかりません");
    Bar()->KanaAlike()->setChecked(true);
    // After the option is switched on, FindNext is called to search again.
    EXPECT_TRUE(Bar()->FindNext());
    EXPECT_EQ(Selected(), "ひらがな");
    // Words separated by a space must all occur; 雨 is nowhere in the entry.
    Bar()->Field()->setText("日 雨");
    EXPECT_FALSE(Bar()->FindNext()) << "every word must occur";
}

// F3 / Shift+F3 follow the finder used last: the find bar (also once it is
// closed) or the search pane; the bar's count follows the open day.
TEST_F(FindingTest, f3StepsThroughTheHitsOfTheFinderUsedLast) {
    // The first day holds three だ and the second holds one.
    WriteDay("20040514", "AだBだCだD");
    WriteDay("20040515", "だけ");
    Start();
    m_frame->ExecuteCommand(ID_SEARCH_DIARY);
    CSearchPane* pane = m_frame->Finding().SearchPane();
    // The spy exists before SearchNow, so the signal of a search that ends quickly is not missed.
    QSignalSpy finished(pane, &CSearchPane::searchFinished);
    pane->Field()->setText(QStringLiteral("だ"));
    pane->SearchNow();
    ASSERT_TRUE(finished.wait(5000));

    ClickDay("20040514");
    FocusEditor();
    QTest::keyClick(m_frame->MainView(), Qt::Key_F, Qt::ControlModifier);
    Enter(QStringLiteral("だ"));
    EXPECT_EQ(Bar()->Status()->text(), "1 / 3");
    // F3 in the field goes to the bar's next hit, just as Return does.
    QTest::keyClick(Bar()->Field(), Qt::Key_F3);
    EXPECT_EQ(Bar()->Status()->text(), "2 / 3");
    QTest::keyClick(Bar()->Field(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(Bar()->Status()->text(), "1 / 3");
    QTest::keyClick(Bar()->Field(), Qt::Key_F3);
    QTest::keyClick(Bar()->Field(), Qt::Key_Escape);
    // The steps went 1, 2, 1, 2, so this F3 selects the third だ of the same day, which shows that
    // the bar and not the pane handled it.
    QTest::keyClick(m_frame->MainView(), Qt::Key_F3);  // the bar's, though it is closed
    EXPECT_EQ(m_frame->MainView()->m_szDateKey, "20040514");
    // Typing replaces the selected third だ, giving AだBだCQD.
    QTest::keyClicks(m_frame->MainView(), "Q");
    ClickDay("20040515");
    // Leaving the day writes the edited text to its file.
    EXPECT_EQ(DayFile("20040514").value_or(""), "AだBだCQD");

    // The pane, used again, takes F3 back; the open bar counts the day the
    // pane opens.
    FocusEditor();
    QTest::keyClick(m_frame->MainView(), Qt::Key_F, Qt::ControlModifier);
    // The bar keeps its term and counts it in the day now open, だけ, which has one hit.
    EXPECT_EQ(Bar()->Status()->text(), "1 件") << "the count of the day now open";
    // Running the pane again makes it the finder used last.
    pane->SearchNow();
    ASSERT_TRUE(finished.wait(5000));
    QTest::keyClick(m_frame->MainView(), Qt::Key_F3);  // だけ, the newest day
    QTest::keyClick(m_frame->MainView(), Qt::Key_F3);
    // The pane's second hit is the older day.
    EXPECT_EQ(m_frame->MainView()->m_szDateKey, "20040514");
    // Only two だ are left there after the edit, so the bar reads 1 / 2.
    EXPECT_EQ(Bar()->Status()->text(), "1 / 2");
}

// Neither the search pane nor the find bar widens the window or cuts the
// tree's labels.
TEST_F(FindingTest, bothPanesOpen_keepTheWindowWidthAndTheTreeLabelsWhole) {
    WriteDay("20041231", "大晦日の日記");
    Start();
    // A known width is set so that any widening by the panes would show.
    m_frame->resize(800, 600);
    ClickDay("20041231");
    m_frame->ExecuteCommand(ID_SEARCH_DIARY);
    m_frame->ExecuteCommand(ID_FIND_IN_ENTRY);
    // A short wait lets the layout settle after both panes open.
    QTest::qWait(50);
    EXPECT_EQ(m_frame->width(), 800);
    CLeftView* tree = m_frame->LeftView();
    const QModelIndex day = IndexOfDay("20041231");
    ASSERT_TRUE(day.isValid());
    for (QModelIndex index = day; index.isValid(); index = index.parent()) {
        const QRect rect = tree->visualRect(index);
        // Each label's right end is estimated as the row's left plus the icon, 8 pixels of spacing
        // and the text's advance, checked for the day and every ancestor up to the top.
        const int textRight = rect.left() + tree->iconSize().width() + 8 +
                              tree->fontMetrics().horizontalAdvance(index.data().toString());
        EXPECT_LE(textRight, tree->viewport()->width()) << index.data().toString().toStdString();
    }
    // The bar's own controls keep their words: its notices are not cut and
    // its field keeps room to type.
    EXPECT_GE(Bar()->Status()->width(),
              Bar()->Status()->fontMetrics().horizontalAdvance(QStringLiteral("見つかりません")));
    // The field keeps at least 60 pixels to type in.
    EXPECT_GE(Bar()->Field()->width(), 60);
    // The banner's calendar words stay within the banner, whole in the tip
    // when they do not fit.
    const CTitleView* banner = m_frame->TitleView();
    ASSERT_TRUE(banner->m_editCalendar->isVisible());
    // The calendar box must end within the banner's width.
    EXPECT_LE(banner->m_editCalendar->geometry().right(), banner->width());
}

TEST_F(FindingTest, onThisDayListsEarlierYearsAndAClickOpensTheDay) {
    const EntryDate today = Today();
    const EntryDate lastYear{today.year - 1, today.month, today.month == 2 ? 28 : today.day};
    const EntryDate longAgo{today.year - 10, today.month, today.month == 2 ? 28 : today.day};
    // This entry starts with an empty line, so the list takes its first non-empty line.
    WriteDay(FormatDateKey(lastYear), "\n去年の今日\n二行目");
    WriteDay(FormatDateKey(longAgo), "十年前");
    WriteDay(FormatDateKey(today), "今日");
    Start();
    m_frame->ExecuteCommand(ID_ON_THIS_DAY);
    COnThisDayDlg* dialog = m_frame->Browsing().OnThisDayDialog();
    ASSERT_NE(dialog, nullptr);
    // Today's own entry is not listed, only the two earlier years.
    ASSERT_EQ(dialog->List()->count(), 2);
    // The newest year comes first, its text placed after two spaces.
    EXPECT_TRUE(dialog->List()->item(0)->text().endsWith("  去年の今日"));
    EXPECT_TRUE(
        dialog->List()->item(1)->text().startsWith(QString::asprintf("%04d年", longAgo.year)));
    const QRect rect = dialog->List()->visualItemRect(dialog->List()->item(1));
    // Clicking the centre of the second row opens that day in both the tree and the editor.
    QTest::mouseClick(dialog->List()->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(m_frame->LeftView()->GetSelectedDateKey(), FormatDateKey(longAgo));
    EXPECT_EQ(EditorText(), "十年前");
}

TEST_F(FindingTest, statisticsShowDaysCharactersAndRuns) {
    WriteDay("20040514", "晴れ\nabc");  // 5 characters: line breaks do not count
    WriteDay("20040515", "雨");
    WriteDay("20050101", "元日");
    Start();
    m_frame->ExecuteCommand(ID_STATISTICS);
    CStatsDlg* dialog = m_frame->Browsing().StatsDialog();
    ASSERT_NE(dialog, nullptr);
    QSignalSpy ready(dialog, &CStatsDlg::ready);
    ASSERT_TRUE(ready.wait(5000));
    const QString summary = dialog->Summary()->text();
    EXPECT_TRUE(summary.contains("書いた日数: 3 日")) << summary.toStdString();
    // 5 + 1 + 2 = 8 characters across the three days.
    EXPECT_TRUE(summary.contains("文字数: 8 字")) << summary.toStdString();
    // 14 and 15 May are consecutive, so the longest run is two days.
    EXPECT_TRUE(summary.contains("最長の連続: 2 日 (2004年05月14日 〜 2004年05月15日)"))
        << summary.toStdString();
    // The latest entry is long past, so no run reaches today.
    EXPECT_TRUE(summary.contains("現在の連続: なし")) << summary.toStdString();
    QTreeWidget* table = dialog->Table();
    ASSERT_EQ(table->topLevelItemCount(), 2);
    EXPECT_EQ(table->topLevelItem(0)->text(0), "2004年");
    EXPECT_EQ(table->topLevelItem(0)->text(1), "2");
    // The row for 2004 holds 2 days and 5 + 1 = 6 characters.
    EXPECT_EQ(table->topLevelItem(0)->text(2), "6");
    EXPECT_EQ(table->topLevelItem(0)->child(0)->text(0), "05月");
}

// 400-character manuscript paper: per year and in all in the statistics,
// and for the open day in the status bar as it is typed.
TEST_F(FindingTest, manuscriptSheetsInTheStatisticsAndForTheOpenDay) {
    std::string lines = "a";
    // Each line counts as a row of the 20-by-20 sheet, so 21 one-character lines need two sheets.
    for (int i = 0; i < 20; ++i) lines += "\na";  // 21 rows: two sheets
    WriteDay("20040514", lines);
    WriteDay("20050101", "元日");
    Start();
    m_frame->ExecuteCommand(ID_STATISTICS);
    CStatsDlg* dialog = m_frame->Browsing().StatsDialog();
    QSignalSpy ready(dialog, &CStatsDlg::ready);
    ASSERT_TRUE(ready.wait(5000));
    EXPECT_TRUE(dialog->Summary()->text().contains("400字詰め原稿用紙換算: 2 枚"))
        << dialog->Summary()->text().toStdString();
    QTreeWidget* table = dialog->Table();
    ASSERT_EQ(table->topLevelItemCount(), 2);
    // The fourth column holds sheets per year: 2 for 2004 and 1 for 2005.
    EXPECT_EQ(table->topLevelItem(0)->text(3), "2");
    EXPECT_EQ(table->topLevelItem(1)->text(3), "1");
    dialog->close();

    const auto* count = m_frame->statusBar()->findChild<QLabel*>(QStringLiteral("dayCount"));
    ASSERT_NE(count, nullptr);
    ClickDay("20050101");
    // The day's count updates after the day opens, so it is polled for up to 5 seconds; 元日 is two
    // characters on one sheet.
    EXPECT_TRUE(QTest::qWaitFor([&] { return count->text() == "2 字 / 原稿用紙 1 枚"; }, 5000))
        << count->text().toStdString();
    ClickDay("20040514");
    // The 21 a's count as 21 characters, since line breaks are not counted, and as two sheets by
    // rows.
    EXPECT_TRUE(QTest::qWaitFor([&] { return count->text() == "21 字 / 原稿用紙 2 枚"; }, 5000))
        << count->text().toStdString();
}

TEST_F(FindingTest, anEmptyDiaryShowsTheHintAndNoLoneWeekdayLabel_untilADayIsOpen) {
    Start();
    const QLabel* hint = m_frame->EditorArea()->Hint();
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(),
              "日記がまだありません — 新しい日記 (Ctrl+N) または 今日の日記 (Ctrl+T) "
              "で書き始めましょう");
    // With no day open, the weekday label is hidden too.
    EXPECT_FALSE(m_frame->TitleView()->m_labelWeekday->isVisible());
    // Ctrl+T opens today's entry, which hides the hint, shows the label and enables the editor.
    QTest::keyClick(m_frame.get(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_FALSE(hint->isVisible());
    EXPECT_TRUE(m_frame->TitleView()->m_labelWeekday->isVisible());
    EXPECT_TRUE(m_frame->MainView()->isEnabled());
}

TEST_F(FindingTest, aDiaryWithEntriesShowsNoHint) {
    WriteDay("20040514", "晴れ");
    Start();
    EXPECT_FALSE(m_frame->EditorArea()->Hint()->isVisible());
}

TEST_F(FindingTest, theOptionOpensTodayAtStart_offByDefault) {
    WriteDay("20040514", "晴れ");
    Start();
    // The call is made by hand after Start; with the option at its default, nothing gets selected.
    m_frame->Entries().OpenTodayAtStartIfAsked();
    EXPECT_TRUE(m_frame->LeftView()->GetSelectedDateKey().empty());
    m_settings.OpenTodayAtStart = 1;
    // Starting again rebuilds the window with the option on.
    Start();
    m_frame->Entries().OpenTodayAtStartIfAsked();
    EXPECT_EQ(m_frame->LeftView()->GetSelectedDateKey(), FormatDateKey(Today()));
}

}  // namespace
}  // namespace kivor::test
