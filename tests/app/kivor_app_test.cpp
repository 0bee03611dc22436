// Start-up and shut-down: the settings, the single-instance lock, the
// window and its title.
#include "app/kivor_app.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <memory>

#include "app/desktop_main.h"
#include "gui/diary/browsing_commands.h"
#include "gui/diary/entry_commands.h"
#include "gui/diary/finding_commands.h"
#include "gui/diary/left_view.h"
#include "gui/diary/main_view.h"
#include "gui/diary/new_entry_dlg.h"
#include "gui/window/main_frame.h"
#include "platform/instance_lock.h"
#include "platform/recording_message_box.h"
#include "support/temp_dir.h"

namespace kivor::test {
namespace {

class KivorAppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_oldRuntime = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
        setenv("XDG_RUNTIME_DIR", m_runtime.Path().c_str(), 1);
        SetMessageBoxService(&m_boxes);
    }
    void TearDown() override {
        SetMessageBoxService(nullptr);
        if (m_oldRuntime.empty()) {
            unsetenv("XDG_RUNTIME_DIR");
        } else {
            setenv("XDG_RUNTIME_DIR", m_oldRuntime.c_str(), 1);
        }
    }
    static int VisibleWindows() {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets()) count += widget->isVisible();
        return count;
    }

    TempDir m_runtime;
    TempDir m_diary;
    RecordingMessageBox m_boxes;
    std::string m_oldRuntime;
};

TEST_F(KivorAppTest, secondStart_otherCopyDoesNotAnswer_saysSoEndsWith1AndWritesNoSettings) {
    WriteFileBytes(m_diary / "kivor.ini", "[ini]\r\nPromptToSave=1\r\n");
    // A copy that holds the folder's lock but never listens.
    InstanceLock first(InstanceLockNameFor(m_diary.Path()));
    ASSERT_EQ(first.Acquire(), LockResult::acquired);

    CKivorApp app(m_diary.Path(), "");
    app.SetRaiseTimeout(200);
    ASSERT_TRUE(app.InitApplication());
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.MainFrame(), nullptr);
    EXPECT_EQ(VisibleWindows(), 0);
    EXPECT_EQ(app.ExitInstance(), 1);
    ASSERT_EQ(m_boxes.m_shown.size(), 1u);
    EXPECT_NE(m_boxes.m_shown[0].TextUtf8().find("ほかのケルノアが開いています"),
              std::string::npos);
    EXPECT_NE(m_boxes.m_shown[0].TextUtf8().find(m_diary.Path()), std::string::npos);

    // The settings files belong to the copy that holds the lock.
    EXPECT_EQ(ReadFileBytes(m_diary / "kivor.ini"), "[ini]\r\nPromptToSave=1\r\n");
    EXPECT_FALSE(FileExists(m_diary / "header.txt"));
    EXPECT_TRUE(first.IsHeld());
}

// The running copy is this test; the second start is the real program.
class SecondStartTest : public KivorAppTest {
  protected:
    // Starts the program on the same diary folder and waits for its end
    // while this copy's event loop runs, so this copy can answer.
    void StartSecondCopy() {
        QProcess second;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(m_runtime.Path()));
        second.setProcessEnvironment(env);
        QSignalSpy finished(&second, &QProcess::finished);
        second.start(qEnvironmentVariable("KIVOR_PROGRAM"),
                     {QStringLiteral("--folder"), QString::fromStdString(m_diary.Path())});
        ASSERT_TRUE(second.waitForStarted()) << second.errorString().toStdString();
        ASSERT_TRUE(finished.wait(20000));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    }
    // Another program's window has the focus.
    void ActivateOther() {
        m_other.show();
        m_other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_other));
    }
    QWidget m_other;
};

TEST_F(SecondStartTest, onTheSameFolder_raisesTheRunningWindowAndEndsWith0) {
    CKivorApp app(m_diary.Path(), "");
    ASSERT_TRUE(app.InitApplication());
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.MainFrame();
    ActivateOther();
    StartSecondCopy();
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->isActiveWindow(); }));

    // With a dialog open, the dialog comes forward and takes the focus.
    auto dialog = std::make_unique<QDialog>(frame);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->show();
    ActivateOther();
    StartSecondCopy();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->isActiveWindow(); }));
    dialog.reset();

    EXPECT_TRUE(m_boxes.m_shown.empty());
    frame->close();
    EXPECT_EQ(app.ExitInstance(), 0);
}

TEST_F(KivorAppTest, lockFolderOfAnotherUser_saysSoNamingTheFolderAndEndsWith1) {
    TempDir tmp;
    const std::string folder = tmp / ("kivor-" + std::to_string(getuid()));
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // Only root can give a folder to another user (CI runs as root).
    if (chown(folder.c_str(), 54321, 54321) != 0) GTEST_SKIP() << "needs root to chown";
    unsetenv("XDG_RUNTIME_DIR");
    const char* oldTmp = std::getenv("TMPDIR");
    const std::string savedTmp = oldTmp ? oldTmp : "";
    setenv("TMPDIR", tmp.Path().c_str(), 1);

    // A start that gets as far as its event loop fails here within seconds
    // rather than at the test's time limit.
    QTimer startedAnyway;
    startedAnyway.setSingleShot(true);
    QObject::connect(&startedAnyway, &QTimer::timeout, [] {
        ADD_FAILURE() << "the program started on another user's lock folder";
        for (QWidget* widget : QApplication::topLevelWidgets()) widget->close();
        QCoreApplication::exit(2);
    });
    startedAnyway.start(3000);
    CKivorApp app(m_diary.Path(), "");
    const int code = app.Run();
    startedAnyway.stop();
    if (savedTmp.empty()) {
        unsetenv("TMPDIR");
    } else {
        setenv("TMPDIR", savedTmp.c_str(), 1);
    }
    EXPECT_EQ(code, 1);
    EXPECT_EQ(VisibleWindows(), 0);
    ASSERT_EQ(m_boxes.m_shown.size(), 1u);
    const std::string text = m_boxes.m_shown[0].TextUtf8();
    EXPECT_NE(text.find("ケルノアを起動できません。"), std::string::npos) << text;
    EXPECT_NE(text.find(folder), std::string::npos) << text;
    EXPECT_NE(text.find("別のユーザーのフォルダです"), std::string::npos) << text;
}

TEST_F(KivorAppTest, start_showsTheTitledWindow_exitWritesSettingsThenFreesTheLock) {
    WriteFileBytes(m_diary / "20031231.kv1", "x");
    // A save killed half-way left its temporary file: the start removes it.
    WriteFileBytes(m_diary / ".20031231.kv1.new-Ab12Cd", "half");
    CKivorApp app(m_diary.Path(), "");
    ASSERT_TRUE(app.InitApplication());
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(app.MainFrame(), nullptr);
    EXPECT_FALSE(FileExists(m_diary / ".20031231.kv1.new-Ab12Cd"));
    EXPECT_TRUE(app.MainFrame()->isVisible());
    EXPECT_EQ(app.MainFrame()->windowTitle(), QStringLiteral("ケルノア"));
    EXPECT_NE(app.MainFrame()->LeftView()->Model().FindDay(EntryDate{2003, 12, 31}), nullptr);
    // Opening, editing and saving a day leaves the title alone.
    app.MainFrame()->Entries().AddNewEntry("20040514");
    app.MainFrame()->ExecuteCommand(ID_SAVE_ENTRY);
    EXPECT_TRUE(FileExists(m_diary / "20040514.kv1"));
    EXPECT_EQ(app.MainFrame()->windowTitle(), QStringLiteral("ケルノア"));
    InstanceLock other(InstanceLockNameFor(m_diary.Path()));
    EXPECT_EQ(other.Acquire(), LockResult::heldElsewhere);

    EXPECT_FALSE(FileExists(m_diary / "kivor.ini"));
    app.MainFrame()->close();
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_TRUE(FileExists(m_diary / "kivor.ini"));
    EXPECT_EQ(other.Acquire(), LockResult::acquired);
    EXPECT_TRUE(m_boxes.m_shown.empty());
}

TEST_F(KivorAppTest, folderNameCp932CannotHold_saysSoAndEndsWithCode1) {
    CKivorApp app(m_diary.Path() + "\xF0\x9F\x98\x80/", "");
    EXPECT_EQ(app.Run(), 1);
    ASSERT_EQ(m_boxes.m_shown.size(), 1u);
    EXPECT_EQ(m_boxes.m_shown[0].TextUtf8(), "exe 名,プログラム名が不正です。");
    EXPECT_EQ(VisibleWindows(), 0);
}

TEST(DesktopApplicationTest, setsNoDisplayNameThatTheWindowSystemWouldAddToCaptions) {
    // A display name is appended to every window title that does not end
    // in it: "確認" would read "確認 — ケルノア", "新しい日記" "新しい日記 — ケルノア".
    ConfigureApplication();
    EXPECT_EQ(QGuiApplication::applicationName(), QStringLiteral("kivor"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());
}

TEST(DesktopApplicationTest, qtsOwnTextsAreJapanese) {
    ConfigureApplication();
    QPlainTextEdit editor;
    std::unique_ptr<QMenu> menu(editor.createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) texts << action->text();
    }
    EXPECT_TRUE(texts.join(QLatin1Char('|')).contains(QStringLiteral("貼り付け")))
        << texts.join(QLatin1Char('|')).toStdString();
    // The new-entry dialog's calendar.
    CNewEntryDlg dialog;
    EXPECT_EQ(dialog.m_dateCtrl->calendarWidget()->locale().monthName(5), QStringLiteral("5月"));
}

}  // namespace
}  // namespace kivor::test
