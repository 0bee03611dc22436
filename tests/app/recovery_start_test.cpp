// Typed text after a crash, a kill and the session's end: the start offers
// what the recovery journal holds, a killed process loses nothing typed, and
// SIGTERM closes like a normal close. The processes that get killed are this
// test program run again as a child (RecoveryChild.run, driven in-process
// with key presses), and the real kivor program.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTest>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "app/kivor_app.h"
#include "diary/recovery_journal.h"
#include "gui/diary/main_view.h"
#include "gui/diary/recovery_offer.h"
#include "gui/window/main_frame.h"
#include "platform/cp932.h"
#include "platform/file_stamp.h"
#include "platform/file_system.h"
#include "platform/recording_message_box.h"
#include "support/temp_dir.h"

extern char** environ;

namespace kivor::test {
namespace {

const char* const kDay = "20040514";

class RecoveryStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("XDG_STATE_HOME", m_state.Path().c_str(), 1);
        setenv("XDG_RUNTIME_DIR", m_runtime.Path().c_str(), 1);
        SetMessageBoxService(&m_boxes);
        WriteFileBytes(Entry(), "base");
    }
    void TearDown() override {
        SetMessageBoxService(nullptr);
        unsetenv("XDG_STATE_HOME");
        unsetenv("XDG_RUNTIME_DIR");
    }
    std::string Entry() const { return m_diary / (std::string(kDay) + ".kv1"); }
    RecoveryJournal Journal() const { return RecoveryJournal(m_diary.Path()); }
    // Leaves a journal as a run killed after typing leaves it.
    void LeaveJournal(const std::string& bytes, const FileStamp& base) {
        ASSERT_EQ(Journal().Write(kDay, base, bytes), 0);
    }
    FileStamp EntryStamp() const {
        FileStamp stamp = StatFile(Entry());
        stamp.hash = HashBytes(ReadFileBytes(Entry()));
        return stamp;
    }
    std::vector<std::string> ConflictFiles() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(m_diary.Path())) {
            const std::string name = e.path().filename().string();
            if (name.find(".conflict-") != std::string::npos) names.push_back(name);
        }
        return names;
    }

    // Starts the program on the diary in this process, as the next start
    // after a crash does; the boxes go to the recorder.
    std::unique_ptr<CKivorApp> StartApp() {
        auto app = std::make_unique<CKivorApp>(m_diary.Path(), "");
        EXPECT_TRUE(app->InitApplication());
        EXPECT_TRUE(app->InitInstance());
        return app;
    }

    // Runs this test program again as a child that opens the day, types
    // `typed` at its end and waits in the event loop once the journal holds
    // it; the child's marker file says so.
    pid_t StartTypingChild(const std::string& typed, int promptToSave) {
        WriteFileBytes(m_diary / "kivor.ini",
                       "[ini]\r\nPromptToSave=" + std::to_string(promptToSave) + "\r\n");
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.push_back("KIVOR_RECOVERY_CHILD=" + m_diary.Path());
        env.push_back("KIVOR_CHILD_TYPED=" + typed);
        env.push_back("KIVOR_CHILD_READY=" + Marker());
        env.push_back("QT_QPA_PLATFORM=offscreen");
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        std::string filter = "--gtest_filter=RecoveryChild.run";
        char* argv[] = {self.data(), filter.data(), nullptr};
        const pid_t pid = fork();
        if (pid == 0) {
            ::execve(self.c_str(), argv, envp.data());
            _exit(127);
        }
        return pid;
    }
    std::string Marker() const { return m_state / "child-ready"; }
    bool WaitForMarker(pid_t pid) {
        for (int i = 0; i < 400; ++i) {
            if (FileExists(Marker())) return true;
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    TempDir m_state;
    TempDir m_runtime;
    TempDir m_diary;
    RecordingMessageBox m_boxes;
};

TEST_F(RecoveryStartTest, restoreIsTheDefault_theDayOpensModifiedAndTheCloseSavesIt) {
    LeaveJournal("base and more", EntryStamp());
    std::unique_ptr<CKivorApp> app = StartApp();  // the box is not answered: its default
    ASSERT_EQ(m_boxes.m_shown.size(), 1u);
    EXPECT_EQ(m_boxes.m_shown[0].buttons, MbButtons::yesNoKeep);
    EXPECT_NE(m_boxes.m_shown[0].TextUtf8().find("2004年05月14日"), std::string::npos);
    EXPECT_NE(m_boxes.m_shown[0].TextUtf8().find("「base and more」"), std::string::npos);
    CMainView* editor = app->MainFrame()->MainView();
    EXPECT_EQ(editor->m_szDateKey, kDay);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("base and more"));
    EXPECT_TRUE(editor->HasUnsavedText());
    EXPECT_EQ(ReadFileBytes(Entry()), "base") << "written by the normal save, not before";
    app->MainFrame()->close();
    app->ExitInstance();
    EXPECT_EQ(ReadFileBytes(Entry()), "base and more");
    EXPECT_TRUE(Journal().List().texts.empty());
}

TEST_F(RecoveryStartTest, answeredNo_theTextGoesAndTheEntryStays) {
    LeaveJournal("base and more", EntryStamp());
    m_boxes.Answer(MbAnswer::no);
    std::unique_ptr<CKivorApp> app = StartApp();
    EXPECT_TRUE(Journal().List().texts.empty());
    EXPECT_TRUE(app->MainFrame()->MainView()->m_szDateKey.empty());
    app->MainFrame()->close();
    app->ExitInstance();
    EXPECT_EQ(ReadFileBytes(Entry()), "base");
}

TEST_F(RecoveryStartTest, entryChangedSinceTheJournal_bothVersionsAreKeptWhicheverIsChosen) {
    for (const MbAnswer choice : {MbAnswer::yes, MbAnswer::no}) {
        SCOPED_TRACE(choice == MbAnswer::yes ? "recovered text becomes the entry" : "file stays");
        for (const std::string& name : ConflictFiles()) std::filesystem::remove(m_diary / name);
        WriteFileBytes(Entry(), "base");
        LeaveJournal("base and more", EntryStamp());
        WriteFileBytes(Entry(), "edited on phone");  // a sync tool, after the crash
        m_boxes.m_shown.clear();
        m_boxes.Answer(MbAnswer::yes);  // restore
        m_boxes.Answer(choice);         // which text becomes the entry
        std::unique_ptr<CKivorApp> app = StartApp();
        ASSERT_EQ(m_boxes.m_shown.size(), 2u);
        EXPECT_NE(m_boxes.m_shown[1].TextUtf8().find("他のプログラムによって変更"),
                  std::string::npos);
        const std::vector<std::string> kept = ConflictFiles();
        ASSERT_EQ(kept.size(), 1u);
        const bool recovered = choice == MbAnswer::yes;
        EXPECT_EQ(ReadFileBytes(Entry()), recovered ? "base and more" : "edited on phone");
        EXPECT_EQ(ReadFileBytes(m_diary / kept[0]),
                  recovered ? "edited on phone" : "base and more");
        app->MainFrame()->MainView()->FlushJournal();
        EXPECT_TRUE(Journal().List().texts.empty());
        app->MainFrame()->close();
        app->ExitInstance();
    }
}

TEST_F(RecoveryStartTest, aJournalTheEntryAlreadyHolds_goesWithoutAQuestion) {
    LeaveJournal("base", FileStamp{});
    std::unique_ptr<CKivorApp> app = StartApp();
    EXPECT_TRUE(m_boxes.m_shown.empty());
    EXPECT_TRUE(Journal().List().texts.empty());
    app->MainFrame()->close();
    app->ExitInstance();
}

TEST_F(RecoveryStartTest, killedWhileTyping_theNextStartOffersTheTextBack) {
    const pid_t child = StartTypingChild("typed before the kill", 0);
    ASSERT_TRUE(WaitForMarker(child));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadFileBytes(Entry()), "base");

    std::unique_ptr<CKivorApp> app = StartApp();  // restore: the recorder's default
    ASSERT_EQ(m_boxes.m_shown.size(), 1u);
    EXPECT_EQ(app->MainFrame()->MainView()->toPlainText(),
              QStringLiteral("basetyped before the kill"));
    app->MainFrame()->close();
    app->ExitInstance();
    EXPECT_EQ(ReadFileBytes(Entry()), "basetyped before the kill");
}

TEST_F(RecoveryStartTest, sigtermWithUnsavedTyping_savesWritesTheSettingsAndExitsWithZero) {
    struct Case {
        int signalNumber;  // SIGHUP: the terminal went
        int promptToSave;
        const char* entry;  // afterwards
        bool journal;       // kept for the next start
    } cases[] = {{SIGTERM, 0, "basetyped", false},
                 {SIGTERM, 1, "base", true},
                 {SIGHUP, 0, "basetyped", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.signalNumber) + " " + std::to_string(c.promptToSave));
        WriteFileBytes(Entry(), "base");
        std::filesystem::remove(Marker());
        const pid_t child = StartTypingChild("typed", c.promptToSave);
        ASSERT_TRUE(WaitForMarker(child));
        ::kill(child, c.signalNumber);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(ReadFileBytes(Entry()), c.entry);
        const std::string ini = ReadFileBytes(m_diary / "kivor.ini");
        EXPECT_NE(ini.find("YearOrderOlder="), std::string::npos) << "written at the exit";
        EXPECT_EQ(Journal().List().texts.size(), c.journal ? 1u : 0u);
        if (c.journal) {
            EXPECT_EQ(Journal().Read(kDay)->bytes, "basetyped");
        }
        Journal().Remove(kDay);
    }
}

// The file system beneath the session's end: notes what a second SIGTERM
// would do at the moment the entry's save lands.
class SaveWatch : public PosixFileSystem {
  public:
    explicit SaveWatch(std::string entry) : m_entry(std::move(entry)) {}
    int Rename(const std::string& from, const std::string& to) override {
        if (to == m_entry) {
            struct sigaction now {};
            ::sigaction(SIGTERM, nullptr, &now);
            defaultDuringSave = now.sa_handler == SIG_DFL;
            ++saves;
        }
        return PosixFileSystem::Rename(from, to);
    }
    bool defaultDuringSave = false;
    int saves = 0;

  private:
    std::string m_entry;
};

TEST_F(RecoveryStartTest, sessionEnd_aSecondSignalEndsTheProgramOnlyAfterTheSave) {
    WriteFileBytes(m_diary / "kivor.ini", "[ini]\r\nPromptToSave=0\r\n");
    std::unique_ptr<CKivorApp> app = StartApp();
    CMainFrame* frame = app->MainFrame();
    ASSERT_TRUE(frame->OpenDayForRecovery(kDay));
    CMainView* editor = frame->MainView();
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("typed"));
    SaveWatch watch(Entry());
    SetFileSystem(&watch);
    app->OnSessionEnd();
    SetFileSystem(nullptr);
    EXPECT_EQ(watch.saves, 1);
    EXPECT_FALSE(watch.defaultDuringSave) << "a second signal would cut the save";
    struct sigaction after {};
    ::sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_DFL) << "after the save a second signal ends it at once";
    EXPECT_EQ(ReadFileBytes(Entry()), "basetyped");
    app->ExitInstance();
}

TEST_F(RecoveryStartTest, realProgram_sigtermWhileTheRestoreQuestionIsOpen_discardsNothing) {
    LeaveJournal("base and more", EntryStamp());
    // The export leaves the journals alone.
    const std::string exportRun = std::string(KIVOR_BINARY) + " export --folder " + m_diary.Path() +
                                  " --out " + m_state.Path() + "site --yes >/dev/null 2>&1";
    ASSERT_EQ(std::system(exportRun.c_str()), 0);
    ASSERT_EQ(Journal().List().texts.size(), 1u);
    std::string program = KIVOR_BINARY;
    std::string platform = "-platform";
    std::string offscreen = "offscreen";
    std::string folderOption = "--folder";
    std::string folder = m_diary.Path();
    char* argv[] = {program.data(),      platform.data(), offscreen.data(),
                    folderOption.data(), folder.data(),   nullptr};
    const pid_t pid = fork();
    if (pid == 0) {
        ::execv(program.c_str(), argv);
        _exit(127);
    }
    // Once SIGTERM is caught the program is past its window and at the box.
    const std::string status = "/proc/" + std::to_string(pid) + "/status";
    bool caught = false;
    for (int i = 0; i < 400 && !caught; ++i) {
        std::ifstream in(status);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("SigCgt:", 0) == 0) {
                const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
                caught = mask & (1ull << (SIGTERM - 1));
            }
        }
        if (!caught) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(caught);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ::kill(pid, SIGTERM);
    int code = 0;
    ASSERT_EQ(waitpid(pid, &code, 0), pid);
    ASSERT_TRUE(WIFEXITED(code)) << code;
    EXPECT_EQ(WEXITSTATUS(code), 0);
    EXPECT_TRUE(FileExists(m_diary / "kivor.ini"));
    ASSERT_EQ(Journal().List().texts.size(), 1u) << "no answer, nothing discarded";
    EXPECT_EQ(ReadFileBytes(Entry()), "base");
}

}  // namespace

// The child of the tests above: the program on the diary named in
// KIVOR_RECOVERY_CHILD, typing into its day, then running until a signal.
TEST(RecoveryChild, run) {
    const char* diary = std::getenv("KIVOR_RECOVERY_CHILD");
    if (!diary) GTEST_SKIP() << "run as a child only";
    RecordingMessageBox boxes;
    SetMessageBoxService(&boxes);
    CKivorApp app(std::string(diary), "");
    ASSERT_TRUE(app.InitApplication());
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.MainFrame();
    ASSERT_TRUE(frame->OpenDayForRecovery(kDay));
    CMainView* editor = frame->MainView();
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor, QString::fromUtf8(std::getenv("KIVOR_CHILD_TYPED")));
    RecoveryJournal journal(diary);
    ASSERT_TRUE(QTest::qWaitFor([&] { return journal.Read(kDay).has_value(); }, 10000));
    WriteFileBytes(std::getenv("KIVOR_CHILD_READY"), "");
    if (!app.SessionEnding()) QApplication::exec();
    const int code = app.ExitInstance();
    std::fflush(nullptr);
    std::_Exit(app.SessionEnding() ? code : 3);
}

}  // namespace kivor::test
