/*
 * Drives InotifyWatch with real changes in temporary folders. A watch covers a folder, the open
 * day's file or the folder's names only, and a change is made with plain libc calls. Then one
 * ReadChanges result must say whether the folder and the file changed. Read gives the kernel up to
 * 100 ms through poll on Fd, and a second Read must come back empty, so each change is reported
 * once. Other checks: when a watch ends by itself, that a moved-from object has Fd -1, that
 * switching or dropping the file watch silences the old file, and that with no descriptor every
 * call does nothing and fails nothing.
 */
#include "platform/inotify_watch.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "support/temp_dir.h"

namespace kivor {
namespace {

using test::TempDir;
using test::WriteFileBytes;

// Waits briefly for the descriptor, then reads what is there. The kernel
// queues a change before the call that made it returns, so an empty read
// means that nothing was reported.
InotifyWatch::Changes Read(InotifyWatch& watch) {
    // The poll result is ignored: ReadChanges runs after the wait whether or not anything arrived.
    pollfd p{watch.Fd(), POLLIN, 0};
    ::poll(&p, 1, 100);
    return watch.ReadChanges();
}

void Append(const std::string& path, const std::string& bytes) {
    // Append mode writes into the existing file instead of replacing it, which is the in-place
    // change one case needs.
    std::FILE* f = std::fopen(path.c_str(), "ab");
    // In a void helper, ASSERT only returns early, so the calling test keeps running.
    ASSERT_NE(f, nullptr);
    std::fputs(bytes.c_str(), f);
    std::fclose(f);
}

struct ChangeCase {
    const char* name;
    std::function<void(const TempDir&)> change;
    bool folder;         // the folder's change is reported
    bool file;           // the open day's file's change is reported
    bool fileWatchEnds;  // the file is no longer watched afterwards
    bool folderWatchEnds;
};

TEST(InotifyWatch, reportsWhatChangedAndEndsTheWatchOfAFileThatWentAway) {
    const ChangeCase cases[] = {
        {"dayAdded", [](const TempDir& d) { WriteFileBytes(d / "20050101.kv1", "x"); }, true, false,
         false, false},
        {"dayRenamedIn",
         [](const TempDir& d) {
             // The file is written under another name first, so the folder sees a rename into the
             // day's name, not a creation.
             WriteFileBytes(d / ".tmp", "x");
             std::rename((d / ".tmp").c_str(), (d / "20050101.kv1").c_str());
         },
         true, false, false, false},
        {"otherDayDeleted", [](const TempDir& d) { std::remove((d / "20040515.kv1").c_str()); },
         true, false, false, false},
        {"openDayWrittenInPlace", [](const TempDir& d) { Append(d / "20040514.kv1", "more"); },
         false, true, false, false},
        {"openDayChmod", [](const TempDir& d) { ::chmod((d / "20040514.kv1").c_str(), 0600); },
         true, true, false, false},
        {"openDayReplacedByRename",
         [](const TempDir& d) {
             // The rename puts a different file at the watched path, so the old file's watch ends.
             WriteFileBytes(d / "sync.tmp", "theirs");
             std::rename((d / "sync.tmp").c_str(), (d / "20040514.kv1").c_str());
         },
         true, true, true, false},
        {"openDayDeletedAndRecreated",
         [](const TempDir& d) {
             // The file created afterwards at the same path is a new file, not the one being
             // watched.
             std::remove((d / "20040514.kv1").c_str());
             WriteFileBytes(d / "20040514.kv1", "again");
         },
         true, true, true, false},
        {"openDayRenamedAway",
         [](const TempDir& d) {
             std::rename((d / "20040514.kv1").c_str(), (d / "20040516.kv1").c_str());
         },
         true, true, true, false},
        {"folderDeleted",
         [](const TempDir& d) {
             // rmdir needs an empty folder, so both day files are removed first.
             std::remove((d / "20040514.kv1").c_str());
             std::remove((d / "20040515.kv1").c_str());
             ::rmdir(d.Path().c_str());
         },
         true, true, true, true},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteFileBytes(dir / "20040514.kv1", "open");
        WriteFileBytes(dir / "20040515.kv1", "other");
        InotifyWatch set;
        ASSERT_TRUE(set.WatchFolder(dir.Path()));
        ASSERT_TRUE(set.WatchFile(dir / "20040514.kv1"));
        c.change(dir);
        // Handed over after the change: what was queued goes with it.
        InotifyWatch watch(std::move(set));
        EXPECT_EQ(set.Fd(), -1);
        const InotifyWatch::Changes changes = Read(watch);
        EXPECT_EQ(changes.folder, c.folder);
        EXPECT_EQ(changes.file, c.file);
        // WatchesFile turning false means the watch ended because of the change itself.
        EXPECT_EQ(watch.WatchesFile(), !c.fileWatchEnds);
        EXPECT_EQ(watch.WatchesFolder(), !c.folderWatchEnds);
        // Nothing is told twice.
        const InotifyWatch::Changes again = Read(watch);
        EXPECT_FALSE(again.folder || again.file);
        if (c.fileWatchEnds && !c.folderWatchEnds) {
            // The file now at the path is watched when asked again, and
            // only it.
            if (!test::FileExists(dir / "20040514.kv1")) continue;
            ASSERT_TRUE(watch.WatchFile(dir / "20040514.kv1"));
            Append(dir / "20040514.kv1", "later");
            // The new watch follows the file now at the path, not the one that went away.
            EXPECT_TRUE(Read(watch).file);
        }
    }
}

TEST(InotifyWatch, aFolderWatchedByNamesFirstReportsAttributesOnceTheyAreAdded) {
    TempDir dir;
    WriteFileBytes(dir / "20040514.kv1", "a");
    InotifyWatch watch;
    ASSERT_TRUE(watch.WatchFolderNames(dir.Path()));
    ::chmod((dir / "20040514.kv1").c_str(), 0600);
    // A names-only watch does not report an attribute change.
    EXPECT_FALSE(Read(watch).folder);
    WriteFileBytes(dir / "20040515.kv1", "b");
    // A new name in the folder is reported.
    EXPECT_TRUE(Read(watch).folder);
    // Added from another thread, as the window does.
    std::thread([&] { watch.AddFolderAttributes(); }).join();
    ::chmod((dir / "20040514.kv1").c_str(), 0644);
    // Once attributes are added, the same kind of chmod is reported.
    EXPECT_TRUE(Read(watch).folder);
    std::remove((dir / "20040515.kv1").c_str());
    // Name changes are still reported after attributes were added, and the folder watch is still
    // in place.
    EXPECT_TRUE(Read(watch).folder);
    EXPECT_TRUE(watch.WatchesFolder());
}

TEST(InotifyWatch, theFileWatchedBeforeIsNoLongerReported) {
    TempDir dir;
    WriteFileBytes(dir / "20040514.kv1", "a");
    WriteFileBytes(dir / "20040515.kv1", "b");
    InotifyWatch watch;
    ASSERT_TRUE(watch.WatchFile(dir / "20040514.kv1"));
    Append(dir / "20040514.kv1", "queued before the switch");
    // The append before this switch is already queued, yet neither it nor the later write to the
    // old file may show up as a file change.
    ASSERT_TRUE(watch.WatchFile(dir / "20040515.kv1"));
    Append(dir / "20040514.kv1", "after");
    EXPECT_FALSE(Read(watch).file);
    Append(dir / "20040515.kv1", "now");
    EXPECT_TRUE(Read(watch).file);
    // After UnwatchFile, writes are no longer reported and WatchesFile turns false.
    watch.UnwatchFile();
    Append(dir / "20040515.kv1", "unwatched");
    EXPECT_FALSE(Read(watch).file);
    EXPECT_FALSE(watch.WatchesFile());
}

TEST(InotifyWatch, aMissingFolderOrFileOrAPlainFileAsFolderIsNotWatched) {
    TempDir dir;
    WriteFileBytes(dir / "plain", "x");
    InotifyWatch watch;
    // A missing folder, a path that is a plain file, and a missing file each refuse the watch.
    EXPECT_FALSE(watch.WatchFolder(dir / "missing/"));
    EXPECT_FALSE(watch.WatchFolder(dir / "plain"));
    EXPECT_FALSE(watch.WatchFile(dir / "missing.kv1"));
    EXPECT_FALSE(watch.WatchesFolder());
    EXPECT_FALSE(watch.WatchesFile());
    // Writing to the plain file reports nothing, so the refused folder watch left nothing behind.
    Append(dir / "plain", "y");
    const InotifyWatch::Changes changes = Read(watch);
    EXPECT_FALSE(changes.folder || changes.file);
}

TEST(InotifyWatch, withoutAnInstanceLeftNothingIsWatchedAndNothingFails) {
    // No descriptor can be opened, as when the user's limit of inotify
    // instances or open files is reached.
    rlimit saved{};
    // With the open-files limit at zero, the constructor cannot open its descriptor. The limit is
    // restored straight after, so TempDir and later tests can open files again.
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit none = saved;
    none.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    InotifyWatch watch;
    ::setrlimit(RLIMIT_NOFILE, &saved);
    TempDir dir;
    WriteFileBytes(dir / "20040514.kv1", "a");
    EXPECT_EQ(watch.Fd(), -1);
    EXPECT_FALSE(watch.WatchFolder(dir.Path()));
    EXPECT_FALSE(watch.WatchFile(dir / "20040514.kv1"));
    // Unwatching with nothing watched must not fail.
    watch.UnwatchFile();
    // ReadChanges is called directly, without polling a -1 descriptor, and reports no changes.
    const InotifyWatch::Changes changes = watch.ReadChanges();
    EXPECT_FALSE(changes.folder || changes.file);
}

}  // namespace
}  // namespace kivor
