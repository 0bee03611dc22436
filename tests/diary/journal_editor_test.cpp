// The editor's recovery journal on a real main window: what typing leaves in
// the user's state folder, and when it goes again.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QTest>
#include <filesystem>

#include "diary/recovery_journal.h"
#include "gui/diary/main_view.h"
#include "gui/diary/recovery_writer.h"
#include "gui_support/frame_fixture.h"
#include "platform/cp932.h"
#include "platform/file_stamp.h"
#include "support/file_faults.h"

namespace kivor::test {
namespace {

class JournalEditorTest : public FrameFixture {
  protected:
    void SetUp() override {
        FrameFixture::SetUp();
        setenv("XDG_STATE_HOME", m_state.Path().c_str(), 1);
        WriteDay("20040514", "十四日");
        WriteDay("20040515", "十五日");
    }
    void TearDown() override {
        FrameFixture::TearDown();
        unsetenv("XDG_STATE_HOME");
    }
    CMainView* Editor() { return m_frame->MainView(); }
    RecoveryJournal Journal() const { return RecoveryJournal(m_dir.Path()); }
    bool HasJournal(const std::string& key) const { return FileExists(Journal().PathOf(key)); }
    // Waits until the day's journal holds the text (UTF-8, "\n").
    bool WaitForJournal(const std::string& key, const std::string& utf8) {
        const std::string expected = Sjis(utf8);
        return QTest::qWaitFor(
            [&] {
                const std::optional<RecoveredText> text = Journal().Read(key);
                return text && text->bytes == expected;
            },
            4000);
    }
    static std::string Sjis(const std::string& utf8) {
        QString text = QString::fromStdString(utf8);
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        return Utf8ToCp932(text.toStdString()).value();
    }
    void TypeAtEnd(const QString& text) {
        QTest::keyClick(Editor(), Qt::Key_End, Qt::ControlModifier);
        Type(text);
    }

    TempDir m_state;
};

TEST_F(JournalEditorTest, aNewEntryWrittenAfterTheWindowShowedNoDay_isJournaled) {
    // The start selects no day; more than the pause passes before the user
    // makes a new entry and types.
    Start();
    QTest::qWait(static_cast<int>(kJournalPause.count()) + 300);
    m_frame->Entries().AddNewEntry("20040601");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Editor()->hasFocus(); }));
    QTest::keyClick(Editor(), Qt::Key_Home, Qt::ControlModifier);
    Type(QStringLiteral("new "));
    ASSERT_TRUE(WaitForJournal("20040601", "new <ここに日記を書いてください>"));
}

TEST_F(JournalEditorTest, typingPausedLeavesTheDaysBytesAndItsBaseInTheJournal) {
    Start();
    ClickDay("20040514");
    FocusEditor();
    const FileStamp base = StatFile(EntryPath("20040514"));
    QTest::keyClick(Editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(Editor(), Qt::Key_Return);
    Type(QStringLiteral("write "));
    // Japanese comes through the input method.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("日記"));
    QApplication::sendEvent(Editor(), &commit);
    // Not per key: right after typing there is no journal yet.
    EXPECT_FALSE(HasJournal("20040514"));
    ASSERT_TRUE(WaitForJournal("20040514", "十四日\nwrite 日記"));
    const RecoveredText text = *Journal().Read("20040514");
    EXPECT_EQ(text.key, "20040514");
    EXPECT_TRUE(text.base.exists);
    EXPECT_EQ(text.base.size, base.size);
    EXPECT_EQ(text.base.mtimeNs, base.mtimeNs);
    EXPECT_EQ(text.base.inode, base.inode);
    EXPECT_EQ(text.base.hash, HashBytes(ReadFileBytes(EntryPath("20040514"))));
    EXPECT_EQ(DayFile("20040514"), "十四日") << "the entry file is not written while typing";
    EXPECT_EQ(Journal().List().texts.size(), 1u);
}

TEST_F(JournalEditorTest, aJournalFallsNoMoreThanASecondAndAHalfBehindWhileTypingGoesOn) {
    Start();
    ClickDay("20040514");
    FocusEditor();
    QTest::keyClick(Editor(), Qt::Key_End, Qt::ControlModifier);
    // A key every 300 ms: the pause of a second never comes.
    QElapsedTimer clock;
    clock.start();
    std::string typed = "十四日";
    while (clock.elapsed() < 6500 && !HasJournal("20040514")) {
        QTest::keyClick(Editor(), Qt::Key_A);
        typed += "a";
        QTest::qWait(300);
    }
    ASSERT_TRUE(HasJournal("20040514"));
    EXPECT_GE(clock.elapsed(), 1200) << "not per key";
    EXPECT_LE(clock.elapsed(), 3000);
}

TEST_F(JournalEditorTest, savedDeclinedOrLeftEqualToTheFile_theJournalGoes) {
    enum class Leave { saveCommand, otherDay, answerNo, undoTyping };
    struct Case {
        const char* name;
        int promptToSave;
        Leave leave;
        const char* stored;  // the entry afterwards
    } cases[] = {
        {"save command", 0, Leave::saveCommand, "十四日x"},
        {"another day", 0, Leave::otherDay, "十四日x"},
        {"answered No", 1, Leave::answerNo, "十四日"},
        {"typing undone", 0, Leave::undoTyping, "十四日"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteDay("20040514", "十四日");
        m_settings.PromptToSave = c.promptToSave;
        Start();
        ClickDay("20040514");
        FocusEditor();
        TypeAtEnd(QStringLiteral("x"));
        ASSERT_TRUE(WaitForJournal("20040514", "十四日x"));
        switch (c.leave) {
            case Leave::saveCommand:
                m_frame->ExecuteCommand(ID_SAVE_ENTRY);
                break;
            case Leave::answerNo:
                m_boxes.Answer(MbAnswer::no);
                ClickDay("20040515");
                break;
            case Leave::undoTyping:
                QTest::keyClick(Editor(), Qt::Key_Backspace);
                ClickDay("20040515");
                break;
            case Leave::otherDay:
                ClickDay("20040515");
                break;
        }
        Editor()->FlushJournal();
        EXPECT_FALSE(HasJournal("20040514"));
        EXPECT_EQ(DayFile("20040514"), c.stored);
        m_boxes.m_shown.clear();
    }
}

TEST_F(JournalEditorTest, oneJournalPerModifiedDay_aFailedSaveKeepsItsCurrentText) {
    Start();
    ClickDay("20040514");
    FocusEditor();
    TypeAtEnd(QStringLiteral("a"));
    ASSERT_TRUE(WaitForJournal("20040514", "十四日a"));
    ClickDay("20040515");  // saved: its journal goes
    FocusEditor();
    TypeAtEnd(QStringLiteral("b"));
    ASSERT_TRUE(WaitForJournal("20040515", "十五日b"));
    EXPECT_FALSE(HasJournal("20040514"));

    // The save fails: the day and its text stay, the journal has the latest
    // text at once (not a second later).
    TypeAtEnd(QStringLiteral("c"));
    InjectFileFault(FaultOp::write, "20040515.kv1", ENOSPC);
    ClickDay("20040514", false);
    Editor()->Journal()->Flush();
    EXPECT_EQ(Journal().Read("20040515")->bytes, Sjis("十五日bc"));
    EXPECT_EQ(DayFile("20040515"), "十五日");
    EXPECT_EQ(Editor()->m_szDateKey, "20040515");
    ClearFileFaults();
}

TEST_F(JournalEditorTest, sessionEndSavesWithoutAQuestion_orKeepsTheTextForTheNextStart) {
    for (const int prompt : {0, 1}) {
        SCOPED_TRACE(prompt);
        WriteDay("20040514", "十四日");
        m_settings.PromptToSave = prompt;
        Start();
        ClickDay("20040514");
        FocusEditor();
        TypeAtEnd(QStringLiteral("z"));
        Editor()->SaveUnattended();
        EXPECT_TRUE(m_boxes.m_shown.empty());
        if (prompt == 0) {
            EXPECT_EQ(DayFile("20040514"), "十四日z");
            EXPECT_FALSE(HasJournal("20040514"));
        } else {
            // The close would ask: nobody answers now, so nothing is written
            // and the next start asks.
            EXPECT_EQ(DayFile("20040514"), "十四日");
            ASSERT_TRUE(HasJournal("20040514"));
            EXPECT_EQ(Journal().Read("20040514")->bytes, Sjis("十四日z"));
            Journal().Remove("20040514");
        }
    }
}

}  // namespace
}  // namespace kivor::test

namespace kivor::test {
namespace {

TEST_F(JournalEditorTest, aSaveWhoseFolderCouldNotBeFlushed_keepsItsJournal) {
    Start();
    ClickDay("20040514");
    FocusEditor();
    TypeAtEnd(QStringLiteral("a"));
    ASSERT_TRUE(WaitForJournal("20040514", "十四日a"));
    // The file holds the text, but a power cut could still undo the rename.
    InjectFileFault(FaultOp::syncFolder, "20040514.kv1", EIO);
    ClickDay("20040515", false);
    ClearFileFaults();
    Editor()->FlushJournal();
    EXPECT_TRUE(HasJournal("20040514"));
}

TEST_F(JournalEditorTest, aJournalAnEarlierRunLeft_staysUntilTheUserAnswers) {
    // Nothing was offered yet (the offer comes with the program's start):
    // opening and leaving the day unchanged must not take the text away.
    ASSERT_EQ(Journal().Write("20040514", FileStamp{}, Sjis("十四日 typed before a crash")), 0);
    Start();
    ClickDay("20040514");
    FocusEditor();
    ClickDay("20040515");
    Editor()->FlushJournal();
    EXPECT_TRUE(HasJournal("20040514"));
}

}  // namespace
}  // namespace kivor::test
