// The search pane, today's entry and the command keys on a real main
// window (offscreen).
#include "gui/diary/search_pane.h"

#include <QDockWidget>
#include <QSignalSpy>
#include <QToolBar>

#include "gui/diary/left_view.h"
#include "gui/diary/main_view.h"
#include "gui_support/frame_fixture.h"

namespace kivor::test {
namespace {

// The three days are written before Start(), so the window opens on a folder that already holds
// them; 20040514 has ＡＢＣ on its second line and abc on its third, which the F3 test relies on.
class SearchPaneTest : public FrameFixture {
  protected:
    void SetUp() override {
        FrameFixture::SetUp();
        WriteDay("20040514", "朝は雨。\nｶﾞｲﾄﾞのＡＢＣを読んだ\n夜も abc");
        WriteDay("20040101", "元日\nabc");
        WriteDay("20050301", "表示を直した");
        Start();
    }

    // Ctrl+Shift+F goes to the main window, not to a widget; the pane may still be null, so
    // callers assert on it before use.
    CSearchPane* OpenPane() {
        QTest::keyClick(m_frame.get(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        return m_frame->Finding().SearchPane();
    }

    // Types the query and waits for the debounced search to answer.
    int Search(CSearchPane* pane, const QString& text) {
        // The spy exists before the text changes, so an answer sent while waiting is caught; a
        // timeout returns -1, which no expected count equals.
        QSignalSpy finished(pane, &CSearchPane::searchFinished);
        // Clearing first lets a second query in the same test start from an empty field.
        pane->Field()->clear();
        pane->Field()->insert(text);  // as typed: the text changes, the search waits for a pause
        if (!finished.wait(5000)) return -1;
        // takeLast keeps only the newest answer; its first argument is the number of days found.
        return finished.takeLast().at(0).toInt();
    }
};

TEST_F(SearchPaneTest, ctrlShiftFOpensThePaneAndResultsComeNewestFirstAsTheUserTypes) {
    CSearchPane* pane = OpenPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->Field()->hasFocus());
    // "ABC" finds both ＡＢＣ and abc, so width and case are ignored: 2 days, and 20050301 is not
    // among them.
    EXPECT_EQ(Search(pane, "ABC"), 2);
    EXPECT_EQ(pane->CountLabel()->text(), "2 日の日記が見つかりました");
    const QAbstractItemModel* model = pane->List()->model();
    EXPECT_EQ(model->index(0, 0).data().toString(), "2004年05月14日 金  ｶﾞｲﾄﾞのＡＢＣを読んだ");
    EXPECT_EQ(model->index(1, 0).data().toString(), "2004年01月01日 木  abc");
    // Qt::UserRole holds the rich text of the row, with the match in bold.
    EXPECT_TRUE(model->index(0, 0).data(Qt::UserRole).toString().contains("ＡＢＣ</b>"));

    // A search that finds nothing still emits searchFinished, so Search returns 0 rather than -1.
    EXPECT_EQ(Search(pane, "\\"), 0) << "the trail byte of 表 is no backslash";
    EXPECT_EQ(Search(pane, "かたかな"), 0);
}

TEST_F(SearchPaneTest, enterOpensTheDayAndSelectsTheMatch_F3GoesOnAcrossDays) {
    CSearchPane* pane = OpenPane();
    ASSERT_EQ(Search(pane, "abc"), 2);
    // Return opens the first row, the newest day, and selects its first match; F3 then steps to
    // block 2 of the same day before moving on to 20040101, and Shift+F3 comes back to the last
    // match of 20040514.
    QTest::keyClick(pane->Field(), Qt::Key_Return);
    EXPECT_EQ(m_frame->LeftView()->GetSelectedDateKey(), "20040514");
    EXPECT_EQ(m_frame->MainView()->textCursor().selectedText(), "ＡＢＣ");
    QTest::keyClick(m_frame.get(), Qt::Key_F3);
    EXPECT_EQ(m_frame->MainView()->textCursor().selectedText(), "abc");
    EXPECT_EQ(m_frame->MainView()->textCursor().blockNumber(), 2);
    QTest::keyClick(m_frame.get(), Qt::Key_F3);
    EXPECT_EQ(m_frame->LeftView()->GetSelectedDateKey(), "20040101");
    EXPECT_EQ(m_frame->MainView()->textCursor().selectedText(), "abc");
    QTest::keyClick(m_frame.get(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(m_frame->LeftView()->GetSelectedDateKey(), "20040514");
    EXPECT_EQ(m_frame->MainView()->textCursor().blockNumber(), 2);
}

TEST_F(SearchPaneTest, theSearchSeesTheOpenDayAsSavedWhenTheEditorLostTheFocus) {
    ClickDay("20050301");
    FocusEditor();
    Type("abc");
    CSearchPane* pane = OpenPane();  // the editor loses the focus and saves
    // The typed text lands before the old text, as the cursor was at the start; this saved file is
    // what makes abc match 3 days.
    EXPECT_EQ(DayFile("20050301").value_or(""), "abc表示を直した");
    EXPECT_EQ(Search(pane, "abc"), 3);
    QTest::keyClick(pane->Field(), Qt::Key_Return);
    EXPECT_EQ(m_frame->LeftView()->GetSelectedDateKey(), "20050301");
    EXPECT_EQ(m_frame->MainView()->textCursor().selectedText(), "abc");
}

TEST_F(SearchPaneTest, kanaOptionTreatsHiraganaAndKatakanaAlike) {
    WriteDay("20060101", "ひらがな");
    // This day is written after Start(), so the index is updated for it by hand before searching.
    m_frame->GetSearchIndex().Update({2006, 1, 1});
    CSearchPane* pane = OpenPane();
    EXPECT_EQ(Search(pane, "ヒラガナ"), 0);
    // Ticking the box reruns the search without retyping: 0 days without the option, 1 with it.
    QSignalSpy finished(pane, &CSearchPane::searchFinished);
    pane->KanaAlike()->setChecked(true);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(finished.takeLast().at(0).toInt(), 1);
}

TEST_F(SearchPaneTest, ctrlTOpensTodayCreatingItAsANewEntry) {
    QTest::keyClick(m_frame.get(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(m_frame->LeftView()->GetSelectedDateKey(), FormatDateKey(Today()));
    ClickDay("20040101");
    // The second Ctrl+T comes after moving to another day, so today's entry already exists by
    // then.
    QTest::keyClick(m_frame.get(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(m_frame->LeftView()->GetSelectedDateKey(), FormatDateKey(Today()));
    EXPECT_TRUE(ShownTexts().empty()) << "an existing today opens without a box";
}

TEST_F(SearchPaneTest, menuKeysWorkAndShowInMenusAndTips) {
    EXPECT_EQ(m_frame->Action(ID_NEW_ENTRY)->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(m_frame->Action(ID_SAVE_ENTRY)->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(m_frame->Action(ID_FILE_PRINT)->shortcut(), QKeySequence("Ctrl+P"));
    EXPECT_EQ(m_frame->Action(ID_APP_EXIT)->shortcut(), QKeySequence("Ctrl+Q"));
    EXPECT_TRUE(m_frame->Action(ID_SEARCH_DIARY)->toolTip().endsWith("(Ctrl+Shift+F)"));
    EXPECT_TRUE(m_frame->ToolBar()->actions().contains(m_frame->Action(ID_SEARCH_DIARY)));

    ClickDay("20040101");
    FocusEditor();
    Type("x");
    // Ctrl+S is sent to the editor itself, so the save happens while it keeps the focus.
    QTest::keyClick(m_frame->MainView(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(DayFile("20040101").value_or(""), "x元日\nabc");
}

}  // namespace
}  // namespace kivor::test
