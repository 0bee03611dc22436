// Names that must survive a power cut besides the files' own: a folder Kivor
// makes is on the disk only once the folder holding it is flushed, and a
// deleted entry stays deleted only once its folder is flushed. Checked
// through a file system that logs every call.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "diary/calendar_tree.h"
#include "diary/entry_store.h"
#include "diary/recovery_journal.h"
#include "export/export_run.h"
#include "platform/diary_folder.h"
#include "platform/instance_lock.h"
#include "platform/recording_message_box.h"
#include "settings/settings.h"
#include "support/file_faults.h"
#include "support/temp_dir.h"

namespace kivor::test {
namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

  private:
    const char* m_name;
    std::optional<std::string> m_old;
};

std::string WithoutSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The index of the first event of `kind` on `path` at or after `from`; the
// log's size when there is none.
std::size_t Find(const std::vector<FileEvent>& log, FileEvent::Kind kind, const std::string& path,
                 std::size_t from = 0) {
    for (std::size_t i = from; i < log.size(); ++i)
        if (log[i].kind == kind && WithoutSlash(log[i].path) == WithoutSlash(path)) return i;
    return log.size();
}

TEST(DurableNames, everyFolderMadeIsFlushedIntoTheFolderHoldingIt) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string folder;  // the deepest folder the action must make
        std::function<void()> action;
    } cases[] = {
        {"diary folder", dir / "diary/a/b",
         [&] { EXPECT_TRUE(ResolveDiaryFolder(dir / "diary/a/b", "").ok); }},
        {"recovery journal", dir / "state",
         [&] {
             const ScopedEnv state("XDG_STATE_HOME", (dir / "state").c_str());
             EXPECT_EQ(RecoveryJournal(dir.Path()).Write("20040514", FileStamp{}, "text"), 0);
         }},
        {"export record", dir / "cache",
         [&] {
             const ScopedEnv cache("XDG_CACHE_HOME", (dir / "cache").c_str());
             Settings settings = DefaultSettings(dir.Path());
             CalendarTree tree(settings);
             RecordingMessageBox boxes;
             std::filesystem::create_directory(dir / "site");
             EXPECT_EQ(
                 RunExport(settings, tree, ExportInputs{dir / "site", "index.html", "t", 2}, boxes),
                 ExportResult::succeeded);
         }},
        {"export folder", dir / "made",
         [&] {
             Settings settings = DefaultSettings(dir.Path());
             CalendarTree tree(settings);
             RecordingMessageBox boxes;
             boxes.Answer(MbAnswer::yes);
             EXPECT_EQ(
                 RunExport(settings, tree, ExportInputs{dir / "made", "index.html", "t", 2}, boxes),
                 ExportResult::succeeded);
         }},
        {"lock folder", dir / "run/kivor-" + std::to_string(::getuid()),
         [&] {
             std::filesystem::create_directory(dir / "run");
             const ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
             const ScopedEnv tmp("TMPDIR", (dir / "run").c_str());
             InstanceLock lock("durable-names-test");
             EXPECT_EQ(lock.Acquire(), LockResult::acquired);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartFileLog();
        c.action();
        const std::vector<FileEvent> log = FileLog();
        ClearFileFaults();
        std::size_t made = 0;
        bool madeTheFolder = false;
        for (std::size_t i = 0; i < log.size(); ++i) {
            if (log[i].kind != FileEvent::makeFolder) continue;
            ++made;
            madeTheFolder |= log[i].path.rfind(c.folder, 0) == 0;
            EXPECT_LT(Find(log, FileEvent::syncFolder, log[i].path, i + 1), log.size())
                << log[i].path << " made, its name never flushed";
        }
        EXPECT_TRUE(madeTheFolder) << c.folder << " not made";
        EXPECT_GT(made, 0u);
    }
}

TEST(DurableNames, aDeletedEntryIsGoneForGoodBeforeTheDeletionCountsAsDone) {
    TempDir dir;
    const std::string entry = dir / "20040514.kv1";
    WriteFileBytes(entry, "x");
    RecordingMessageBox boxes;
    StartFileLog();
    EXPECT_TRUE(DeleteEntry(dir.Path(), "20040514", boxes));
    const std::vector<FileEvent> log = FileLog();
    ClearFileFaults();
    const std::size_t unlinked = Find(log, FileEvent::unlink, entry);
    ASSERT_LT(unlinked, log.size());
    EXPECT_LT(Find(log, FileEvent::syncFolder, entry, unlinked + 1), log.size());
    EXPECT_TRUE(boxes.m_shown.empty());

    // A folder that cannot be flushed: the day may come back, and the user
    // is told the deletion did not succeed.
    WriteFileBytes(entry, "x");
    InjectFileFault(FaultOp::syncFolder, "20040514", EIO);
    EXPECT_FALSE(DeleteEntry(dir.Path(), "20040514", boxes));
    ClearFileFaults();
    ASSERT_EQ(boxes.m_shown.size(), 2u);
    EXPECT_EQ(boxes.m_shown[0].TextUtf8(), "ファイルの削除に失敗しました:022 ");
}

}  // namespace
}  // namespace kivor::test
