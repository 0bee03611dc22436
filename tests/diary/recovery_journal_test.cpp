// The recovery journal on real files: where it lives, what it holds, that a
// damaged file is never taken for a whole one; and how a recovered text
// meets its day again.
#include "diary/recovery_journal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "diary/open_day.h"
#include "platform/file.h"
#include "platform/user_folders.h"
#include "support/file_faults.h"
#include "support/temp_dir.h"

namespace kivor {
namespace {

using test::FileExists;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

// Exercises RecoveryJournal on real temporary folders with XDG_STATE_HOME pointed at a private
// folder, and how OpenDay weighs a recovered text against the day's file on disk. The fixture
// saves the variable in SetUp and in TearDown restores it or unsets it, and clears any injected
// file faults, so no test leaves either behind. Stamp builds a FileStamp whose fields other than
// exists and hash are fixed, so a test can compare the header's base field byte for byte. kDate is
// the day every OpenDay test opens.
const EntryDate kDate{2004, 5, 14};

// m_state serves as the state home the journal writes under, and m_diary as the diary folder the
// journal is keyed by.
class RecoveryJournalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_STATE_HOME");
        // The old value is kept as an optional so TearDown can tell "was unset" from "was empty".
        m_oldState = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_STATE_HOME", m_state.Path().c_str(), 1);
    }
    void TearDown() override {
        ClearFileFaults();
        if (m_oldState) {
            setenv("XDG_STATE_HOME", m_oldState->c_str(), 1);
        } else {
            unsetenv("XDG_STATE_HOME");
        }
    }
    // size 12 and the fixed mtime and inode show up verbatim in the header line checked below.
    static FileStamp Stamp(bool exists, std::uint64_t hash) {
        FileStamp stamp;
        stamp.exists = exists;
        stamp.size = 12;
        stamp.mtimeNs = 1700000000123456789;
        stamp.inode = 4711;
        stamp.hash = hash;
        return stamp;
    }

    TempDir m_state;
    TempDir m_diary;
    std::optional<std::string> m_oldState;
};

TEST_F(RecoveryJournalTest, writesTheTextAndItsBaseInThePrivateStateFolder_notTheDiary) {
    RecoveryJournal journal(m_diary.Path());
    const std::string text = "\x93\xfa\x8b\x4c\r\nline two\r\n";  // 日記, CP932
    // Write returns 0 on success and an errno value on failure, as the ENOSPC test below shows.
    ASSERT_EQ(journal.Write("20040514", Stamp(true, 0xfeedface), text), 0);

    const std::string path = journal.PathOf("20040514");
    // rfind with position 0 is a starts-with test: the path must begin with the state home
    // followed by kivor/recovery/.
    EXPECT_EQ(path.rfind(m_state.Path() + "kivor/recovery/", 0), 0u) << path;
    // "/20040514.recovery" is 18 characters, so the path's last 18 characters are compared.
    EXPECT_EQ(path.substr(path.size() - 18), "/20040514.recovery");
    const std::string contents = ReadFileBytes(path);
    EXPECT_EQ(contents.substr(contents.size() - text.size()), text) << "the entry's own bytes";
    // The header is the file's first line. text=16 is the byte length of text (4 + 2 + 8 + 2). The
    // base field is exists as 1, size, mtime, inode and the hash as 16 hex digits. The 16
    // characters after "text=16," are copied from the file itself, so this line pins every other
    // field but not their value.
    EXPECT_EQ(contents.substr(0, contents.find('\n')),
              "kivor-recovery 1 day=20040514 base=1,12,1700000000123456789,4711,00000000feedface "
              "text=16," +
                  contents.substr(contents.find("text=16,") + 8, 16) +
                  " folder=" + journal.DiaryFolder());
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Masking with 0777 keeps only the permission bits: the journal file is owner read/write, its
    // folder owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(journal.Folder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(std::filesystem::is_empty(m_diary.Path())) << "the diary folder stays untouched";

    // Reading back must give every field that was written, including the full base stamp.
    const std::optional<RecoveredText> read = journal.Read("20040514");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->key, "20040514");
    EXPECT_EQ(read->bytes, text);
    EXPECT_EQ(read->folder, journal.DiaryFolder());
    EXPECT_TRUE(read->base.exists);
    EXPECT_EQ(read->base.size, 12u);
    EXPECT_EQ(read->base.mtimeNs, 1700000000123456789);
    EXPECT_EQ(read->base.inode, 4711u);
    EXPECT_EQ(read->base.hash, 0xfeedfaceu);

    // The first Remove deletes the file; the second finds nothing and still returns 0.
    EXPECT_EQ(journal.Remove("20040514"), 0);
    EXPECT_FALSE(FileExists(path));
    EXPECT_EQ(journal.Remove("20040514"), 0) << "removing what is gone is no failure";
}

TEST_F(RecoveryJournalTest, oneFolderPerDiaryFolder_reachedThroughALinkTheSame) {
    TempDir other;
    const std::string link = other / "link";
    // A symlink to the diary folder, passed with a trailing slash below, must map to the same
    // journal folder as the real path.
    std::filesystem::create_directory_symlink(m_diary.Path(), link);
    RecoveryJournal journal(m_diary.Path());
    EXPECT_EQ(RecoveryJournal(link + "/").Folder(), journal.Folder());
    EXPECT_NE(RecoveryJournal(other.Path()).Folder(), journal.Folder());
    // Without XDG_STATE_HOME the folder is under ~/.local/state.
    unsetenv("XDG_STATE_HOME");
    // HOME may be unset in a test environment; the fallback checks are skipped then.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    if (!home.empty()) {
        EXPECT_EQ(UserStateFolder(), home + "/.local/state");
    }
    setenv("XDG_STATE_HOME", "relative/state", 1);  // not absolute: ignored
    if (!home.empty()) {
        EXPECT_EQ(UserStateFolder(), home + "/.local/state");
    }
}

TEST_F(RecoveryJournalTest, aDamagedFileIsNeverTakenForAWholeOne) {
    // The folder holds a percent sign and a newline, both of which must survive the one-line
    // header; Stamp(false, 0) writes base=0, which a damaged case below alters.
    RecoveredText text{"/home/u/100%\ndiary/", "20040514", Stamp(false, 0), "abc\r\ndef"};
    const std::string whole = FormatRecoveryFile(text);
    const std::optional<RecoveredText> back = ParseRecoveryFile(whole);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->folder, text.folder) << "escaped and back";
    EXPECT_EQ(back->bytes, text.bytes);
    EXPECT_FALSE(back->base.exists);

    // bodyAt is the index just past the header's newline, where the body begins.
    const std::size_t bodyAt = whole.find('\n') + 1;
    std::string flipped = whole;
    flipped[bodyAt + 1] = 'X';
    // Each variant must be rejected: "kivor-recovery 2" replaces the 16-character "kivor-recovery
    // 1"; "day=20040231" replaces the 12 characters "day=20040514" with a day that does not exist;
    // "base=7" puts an exists flag other than 0 or 1.
    const std::string damaged[] = {
        "",
        whole.substr(0, bodyAt - 1),        // the header alone, without its end
        whole.substr(0, whole.size() - 1),  // cut short
        whole + "x",                        // longer
        flipped,                            // same length, other bytes
        "kivor-recovery 2" + whole.substr(16),
        std::string(whole).replace(whole.find("day=2004"), 12, "day=20040231"),
        std::string(whole).replace(whole.find("base=0"), 6, "base=7"),
    };
    for (const std::string& contents : damaged) {
        EXPECT_FALSE(ParseRecoveryFile(contents)) << contents;
    }
}

TEST_F(RecoveryJournalTest, listingGivesThisDiarysWholeJournalsByDay_andTellsDamagedOnes) {
    RecoveryJournal journal(m_diary.Path());
    // Written in reverse day order so the listing's sort is observable.
    ASSERT_EQ(journal.Write("20040601", Stamp(false, 0), "later"), 0);
    ASSERT_EQ(journal.Write("20040514", Stamp(false, 0), "earlier"), 0);
    // Another folder whose hash is the same (written here by hand), a
    // damaged journal, a killed write's temporary file and a stranger.
    WriteFileBytes(journal.Folder() + "20040102.recovery",
                   FormatRecoveryFile({"/elsewhere/", "20040102", Stamp(false, 0), "theirs"}));
    WriteFileBytes(journal.Folder() + "20040103.recovery", "kivor-recovery 1 day=2004");
    WriteFileBytes(journal.Folder() + ".20040104.recovery.new-Ab12Cd", "half");
    WriteFileBytes(journal.Folder() + "notes.txt", "x");

    // Only this diary's whole journals are listed, sorted by day; the /elsewhere/ file is dropped
    // for its folder, the cut file is reported by full path, and the temporary file and notes.txt
    // appear in neither list.
    const RecoveryJournal::Listing listing = journal.List();
    ASSERT_EQ(listing.texts.size(), 2u);
    EXPECT_EQ(listing.texts[0].key, "20040514");
    EXPECT_EQ(listing.texts[0].bytes, "earlier");
    EXPECT_EQ(listing.texts[1].key, "20040601");
    EXPECT_EQ(listing.damaged, std::vector<std::string>{journal.Folder() + "20040103.recovery"});

    // Only the dot-prefixed ".recovery.new-" file counts as a stale temporary; notes.txt stays.
    EXPECT_EQ(journal.RemoveStaleTemporaryFiles(), 1);
    EXPECT_FALSE(FileExists(journal.Folder() + ".20040104.recovery.new-Ab12Cd"));
    EXPECT_TRUE(FileExists(journal.Folder() + "notes.txt"));
    // A diary with no journal folder lists nothing rather than failing.
    EXPECT_TRUE(RecoveryJournal(m_state / "no-such-diary/").List().texts.empty());
}

TEST_F(RecoveryJournalTest, aFailedWriteIsReported_andTheOldJournalStaysWhole) {
    RecoveryJournal journal(m_diary.Path());
    ASSERT_EQ(journal.Write("20040514", Stamp(false, 0), "first"), 0);
    // From here writes to the journal file fail with ENOSPC until the faults are cleared.
    InjectFileFault(FaultOp::write, "20040514.recovery", ENOSPC, 10);
    EXPECT_EQ(journal.Write("20040514", Stamp(false, 0), "second, longer text"), ENOSPC);
    ClearFileFaults();
    // The failed write leaves the first text readable and whole.
    ASSERT_TRUE(journal.Read("20040514"));
    EXPECT_EQ(journal.Read("20040514")->bytes, "first");
}

// How a recovered text meets its day: the file as the text was typed on it,
// deleted since, changed since; and both versions kept.
TEST_F(RecoveryJournalTest, recoveredTextConflictsOnlyWithAFileChangedSinceItsBase) {
    const std::string entry = m_diary / "20040514.kv1";
    WriteFileBytes(entry, "base text");
    OpenDay day(m_diary.Path());
    day.Open(kDate);
    // The base is the stamp of the file as the text was typed over it.
    const FileStamp base = day.Stamp();
    EXPECT_FALSE(day.RecoveredConflicts(base));

    std::filesystem::remove(entry);
    // Each change on disk is followed by Open so the day compares the base against a fresh look at
    // the file.
    day.Open(kDate);
    EXPECT_FALSE(day.RecoveredConflicts(base)) << "deleted since: the text becomes the entry";
    EXPECT_FALSE(day.RecoveredConflicts(FileStamp{})) << "no file then, none now";

    WriteFileBytes(entry, "new file");
    day.Open(kDate);
    EXPECT_TRUE(day.RecoveredConflicts(FileStamp{})) << "made by another program since";
    WriteFileBytes(entry, "edited on phone");
    day.Open(kDate);
    EXPECT_TRUE(day.RecoveredConflicts(base));
    WriteFileBytes(entry, "BASE TEXT");
    day.Open(kDate);
    // "BASE TEXT" has the same 9 bytes of length as "base text", so size alone cannot tell the
    // change.
    EXPECT_TRUE(day.RecoveredConflicts(base)) << "changed to text of the same size";

    // A fixed struct tm, other fields zero, makes ConflictPath depend on nothing but the day.
    std::tm when{};
    when.tm_year = 126;
    when.tm_mon = 11;
    when.tm_mday = 12;
    for (const bool keepRecovered : {true, false}) {
        WriteFileBytes(entry, "edited on phone");
        day.Open(kDate);
        const std::string kept = day.ConflictPath(when);
        // KeepBoth puts the chosen version in the entry and the other at the kept path; both
        // passes check the two sides swap.
        ASSERT_EQ(day.KeepBoth("recovered", keepRecovered, kept), 0);
        EXPECT_EQ(ReadFileBytes(entry), keepRecovered ? "recovered" : "edited on phone");
        EXPECT_EQ(ReadFileBytes(kept), keepRecovered ? "edited on phone" : "recovered");
    }
}

TEST_F(RecoveryJournalTest, aSaveWhoseFolderCouldNotBeFlushedIsTriedAgain) {
    const std::string entry = m_diary / "20040514.kv1";
    WriteFileBytes(entry, "old");
    OpenDay day(m_diary.Path());
    day.Open(kDate);
    // The file write succeeds but flushing its folder fails with EIO, which Save reports as
    // failed.
    InjectFileFault(FaultOp::syncFolder, "20040514.kv1", EIO);
    const OpenDay::SaveResult failed = day.Save("new", true);
    EXPECT_EQ(failed.outcome, OpenDay::SaveOutcome::failed);
    EXPECT_EQ(failed.error, EIO);
    ClearFileFaults();
    // The file holds the text already; it is no other writer's change, and
    // the next save writes (and flushes) again.
    EXPECT_EQ(day.CheckDisk().change, OpenDay::DiskChange::none);
    // The day still counts the text unsaved, so this save writes and flushes; the one after finds
    // nothing to write.
    EXPECT_EQ(day.Save("new", true).outcome, OpenDay::SaveOutcome::written);
    EXPECT_EQ(day.Save("new", true).outcome, OpenDay::SaveOutcome::unchanged);
    EXPECT_EQ(ReadFileBytes(entry), "new");
}

}  // namespace
}  // namespace kivor
