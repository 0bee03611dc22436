// The open day's rules on real files in a temporary folder: what is written
// when, what another program's change does, and that no version is lost.
#include "diary/open_day.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>

#include "diary/entry_store.h"
#include "platform/cp932.h"
#include "platform/file.h"
#include "support/file_faults.h"
#include "support/temp_dir.h"

namespace kivor {
namespace {

using test::FileExists;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

const EntryDate kDate{2004, 5, 14};

class OpenDayTest : public ::testing::Test {
  protected:
    void TearDown() override { ClearFileFaults(); }
    std::string Entry() const { return dir / "20040514.kv1"; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // Another program writes the file; the clock may not have moved, so the
    // size differs (as a real edit's usually does) or the inode does.
    void WriteElsewhere(const std::string& bytes) {
        const std::string temp = dir / "other.tmp";
        WriteFileBytes(temp, bytes);
        std::filesystem::rename(temp, Entry());
    }

    TempDir dir;
};

TEST_F(OpenDayTest, loadStatesFollowTheFile) {
    OpenDay day(dir.Path());
    EXPECT_EQ(day.Open(kDate), OpenDay::State::missing);
    EXPECT_EQ(day.Key(), "20040514");

    WriteFileBytes(Entry(), "abc");
    EXPECT_EQ(day.Open(kDate), OpenDay::State::loaded);
    EXPECT_EQ(day.Bytes(), "abc");

    WriteFileBytes(Entry(), std::string("a\0b", 3));
    EXPECT_EQ(day.Open(kDate), OpenDay::State::unreadable);
    EXPECT_TRUE(day.HadNul());

    day.Close();
    EXPECT_FALSE(day.IsOpen());
    EXPECT_EQ(day.Save("x", true).outcome, OpenDay::SaveOutcome::noDay);
}

struct SaveCase {
    const char* name;
    bool edited;            // the editor's text changed
    const char* elsewhere;  // "" nothing, "write", "delete", "touch", "same"
    OpenDay::SaveOutcome outcome;
    const char* fileAfter;  // nullptr: no file
};

class OpenDaySaveTest : public OpenDayTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(OpenDaySaveTest, writesOnlyWhatChangedAndNeverOverAnotherWriter) {
    const SaveCase c = GetParam();
    WriteFileBytes(Entry(), "base");
    OpenDay day(dir.Path());
    day.Open(kDate);
    const std::string elsewhere = c.elsewhere;
    if (elsewhere == "write") WriteElsewhere("edited on phone");
    if (elsewhere == "delete") std::filesystem::remove(Entry());
    if (elsewhere == "same") WriteElsewhere("base");  // new inode, same bytes
    if (elsewhere == "touch") {
        const auto t = std::filesystem::last_write_time(Entry());
        std::filesystem::last_write_time(Entry(), t + std::chrono::seconds(5));
    }
    const std::string editor = c.edited ? "mine" : "base";
    EXPECT_EQ(day.Save(editor, c.edited).outcome, c.outcome);
    if (c.fileAfter) {
        EXPECT_EQ(ReadFileBytes(Entry()), c.fileAfter);
    } else {
        EXPECT_FALSE(FileExists(Entry()));
    }
    // Nothing else appears in the folder (no temporary file, no copy).
    EXPECT_EQ(Names().size(), c.fileAfter ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenDaySaveTest,
    ::testing::Values(
        SaveCase{"untouched", false, "", OpenDay::SaveOutcome::unchanged, "base"},
        SaveCase{"typed", true, "", OpenDay::SaveOutcome::written, "mine"},
        SaveCase{"otherWrote", false, "write", OpenDay::SaveOutcome::reloadNeeded,
                 "edited on phone"},
        SaveCase{"bothWrote", true, "write", OpenDay::SaveOutcome::conflict, "edited on phone"},
        SaveCase{"otherDeleted", false, "delete", OpenDay::SaveOutcome::deletedElsewhere, nullptr},
        SaveCase{"otherDeletedTyped", true, "delete", OpenDay::SaveOutcome::written, "mine"},
        SaveCase{"otherTouched", false, "touch", OpenDay::SaveOutcome::unchanged, "base"},
        SaveCase{"otherCopiedSameBytes", true, "same", OpenDay::SaveOutcome::written, "mine"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenDayTest, editedTextEqualToTheFileIsNotWritten_butANewEntryIs) {
    WriteFileBytes(Entry(), "base");
    OpenDay day(dir.Path());
    day.Open(kDate);
    const auto before = std::filesystem::last_write_time(Entry());
    // Typed and typed back: the same bytes.
    EXPECT_EQ(day.Save("base", true).outcome, OpenDay::SaveOutcome::unchanged);
    EXPECT_EQ(std::filesystem::last_write_time(Entry()), before);

    // A day without a file is written once its text was set, even empty.
    std::filesystem::remove(Entry());
    day.Open(kDate);
    EXPECT_EQ(day.Save("", false).outcome, OpenDay::SaveOutcome::unchanged);
    EXPECT_FALSE(FileExists(Entry()));
    EXPECT_EQ(day.Save("", true).outcome, OpenDay::SaveOutcome::written);
    EXPECT_TRUE(FileExists(Entry()));
}

// A sync tool that copies times (rsync -t) replaces the file by a rename
// with the same size and the same modification time: only the file's
// identity tells the change.
TEST_F(OpenDayTest, fileReplacedWithTheSameSizeAndTimeIsAnotherProgramsChange) {
    for (const bool edited : {true, false}) {
        SCOPED_TRACE(edited);
        WriteFileBytes(Entry(), "base");
        OpenDay day(dir.Path());
        day.Open(kDate);
        struct stat old {};
        ASSERT_EQ(::stat(Entry().c_str(), &old), 0);
        const std::string temp = dir / "other.tmp";
        WriteFileBytes(temp, "BASE");
        const struct timespec times[2] = {old.st_atim, old.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, temp.c_str(), times, 0), 0);
        std::filesystem::rename(temp, Entry());
        EXPECT_EQ(day.Save(edited ? "mine" : "base", edited).outcome,
                  edited ? OpenDay::SaveOutcome::conflict : OpenDay::SaveOutcome::reloadNeeded);
        EXPECT_EQ(ReadFileBytes(Entry()), "BASE");
    }
}

TEST_F(OpenDayTest, conflictKeepsBothVersionsWhole_whicheverIsChosen) {
    std::tm now{};
    now.tm_year = 2026 - 1900;
    now.tm_mon = 11;
    now.tm_mday = 12;
    now.tm_hour = 15;
    now.tm_min = 30;
    for (bool keepEditor : {true, false}) {
        SCOPED_TRACE(keepEditor);
        WriteFileBytes(Entry(), "base");
        OpenDay day(dir.Path());
        day.Open(kDate);
        // The other version holds a NUL byte: it is kept whole all the same.
        const std::string theirs("edited\0on phone", 15);
        WriteElsewhere(theirs);
        ASSERT_EQ(day.Save("mine", true).outcome, OpenDay::SaveOutcome::conflict);
        const std::string kept = day.ConflictPath(now);
        EXPECT_EQ(kept, dir / (keepEditor ? "20040514.kv1.conflict-20261212-153000"
                                          : "20040514.kv1.conflict-20261212-153000-2"));
        ASSERT_EQ(day.ResolveConflict("mine", keepEditor, kept), 0);
        EXPECT_EQ(ReadFileBytes(Entry()), keepEditor ? "mine" : theirs);
        EXPECT_EQ(ReadFileBytes(kept), keepEditor ? theirs : "mine");
        // The day goes on from the chosen text (the file's, with its NUL
        // byte, only to be shown); the listing ignores the copy.
        if (keepEditor) {
            EXPECT_EQ(day.Save("mine", false).outcome, OpenDay::SaveOutcome::unchanged);
        } else {
            EXPECT_EQ(day.GetState(), OpenDay::State::unreadable);
        }
        EXPECT_EQ(ListEntryDates(dir.Path()).size(), 1u);
    }
}

TEST_F(OpenDayTest, failedWriteLeavesTheFileAndNoLitter_andAConflictCopyFailureOverwritesNothing) {
    WriteFileBytes(Entry(), "base");
    OpenDay day(dir.Path());
    day.Open(kDate);
    InjectFileFault(FaultOp::write, "20040514", ENOSPC, 2);
    const OpenDay::SaveResult result = day.Save("mine", true);
    EXPECT_EQ(result.outcome, OpenDay::SaveOutcome::failed);
    EXPECT_EQ(result.error, ENOSPC);
    EXPECT_EQ(ReadFileBytes(Entry()), "base");
    EXPECT_EQ(Names(), std::vector<std::string>{"20040514.kv1"});
    ClearFileFaults();
    EXPECT_EQ(day.Save("mine", true).outcome, OpenDay::SaveOutcome::written);

    WriteElsewhere("theirs");
    ASSERT_EQ(day.Save("mine again", true).outcome, OpenDay::SaveOutcome::conflict);
    InjectFileFault(FaultOp::write, "conflict", ENOSPC, 0);
    EXPECT_EQ(day.ResolveConflict("mine again", true, Entry() + ".conflict-x"), ENOSPC);
    EXPECT_EQ(ReadFileBytes(Entry()), "theirs");
}

TEST_F(OpenDayTest, symbolicLinkStaysAndItsTargetGetsTheText_modeIsKept) {
    const std::string target = dir / "elsewhere.txt";
    WriteFileBytes(target, "base");
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    ASSERT_EQ(::symlink(target.c_str(), Entry().c_str()), 0);
    OpenDay day(dir.Path());
    day.Open(kDate);
    EXPECT_EQ(day.Save("mine", true).outcome, OpenDay::SaveOutcome::written);
    EXPECT_TRUE(std::filesystem::is_symlink(Entry()));
    EXPECT_EQ(ReadFileBytes(target), "mine");
    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Written through the link, the day is unchanged for the next look.
    EXPECT_EQ(day.CheckDisk().change, OpenDay::DiskChange::none);
}

TEST_F(OpenDayTest, fifoAtTheEntryPathIsUnreadableAndNothingBlocks) {
    ASSERT_EQ(::mkfifo(Entry().c_str(), 0600), 0);
    // In a child that an alarm ends, so a blocking open fails the test
    // instead of hanging it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(5);
        OpenDay day(dir.Path());
        const bool ok = day.Open(kDate) == OpenDay::State::unreadable &&
                        day.Save("x", true).outcome == OpenDay::SaveOutcome::readOnly;
        std::optional<std::string> whole = ReadWholeFile(Entry());
        ::_exit(ok && !whole ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child hung on the FIFO (signal "
                                   << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(OpenDayTest, staleTemporaryFilesOfKilledSavesGo_otherFilesStay) {
    for (const char* name :
         {".20040514.kv1.new-AbC123", ".kivor.ini.new-x1Y2z3", ".footer.txt.new-000000",
          ".notes.txt.new-abcdef", ".20040514.kv1.new-short", "20040514.kv1", "kivor.ini"}) {
        WriteFileBytes(dir / name, "x");
    }
    EXPECT_EQ(RemoveStaleTemporaryFiles(dir.Path()), 3);
    EXPECT_EQ(Names(), (std::vector<std::string>{".20040514.kv1.new-short", ".notes.txt.new-abcdef",
                                                 "20040514.kv1", "kivor.ini"}));
}

TEST(Cp932LongText, convertsTextsLongerThanOneBufferBothWays) {
    std::string utf8;
    for (int i = 0; i < 3000; ++i) utf8 += "日記 ";  // 21,000 bytes of UTF-8
    const std::optional<std::string> cp932 = Utf8ToCp932(utf8);
    ASSERT_TRUE(cp932.has_value());
    EXPECT_EQ(cp932->size(), 15000u);
    EXPECT_EQ(Cp932ToUtf8(*cp932), utf8);
}

}  // namespace
}  // namespace kivor
