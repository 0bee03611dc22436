#include "diary/listed_diary.h"

#include <gtest/gtest.h>
#include <poll.h>

#include "support/temp_dir.h"

namespace kivor {
namespace {

using test::FileExists;
using test::TempDir;
using test::WriteFileBytes;

bool FolderChangeWaits(InotifyWatch& watch) {
    pollfd p{watch.Fd(), POLLIN, 0};
    ::poll(&p, 1, 100);
    return watch.ReadChanges().folder;
}

TEST(ListedDiary, buildsTheTreeInTheSettingsOrderAndWatchesTheFolderFromBeforeTheListing) {
    for (StaleFiles stale : {StaleFiles::keep, StaleFiles::remove}) {
        TempDir dir;
        WriteFileBytes(dir / "20031231.kv1", "a");
        WriteFileBytes(dir / "20040514.kv1", "b");
        WriteFileBytes(dir / ".20040514.kv1.new-Ab12Cd", "half a save");
        Settings settings;
        settings.ProgramFolder = dir.Path();
        settings.YearOrderOlder = 1;
        std::unique_ptr<ListedDiary> listed = ListDiary(settings, stale);
        settings.YearOrderOlder = 0;  // the caller's record is not the tree's
        EXPECT_EQ(listed->tree.DatesInDisplayOrder(false),
                  (std::vector<EntryDate>{{2003, 12, 31}, {2004, 5, 14}}));
        EXPECT_EQ(FileExists(dir / ".20040514.kv1.new-Ab12Cd"), stale == StaleFiles::keep);
        ASSERT_TRUE(listed->watch.WatchesFolder());
        // The temporary file's removal came after the watch and is told.
        EXPECT_EQ(FolderChangeWaits(listed->watch), stale == StaleFiles::remove);
        WriteFileBytes(dir / "20050101.kv1", "added later");
        EXPECT_TRUE(FolderChangeWaits(listed->watch));
    }
}

TEST(ListedDiary, aMissingFolderGivesAnEmptyTreeAndNoWatch) {
    TempDir dir;
    Settings settings;
    settings.ProgramFolder = dir / "missing/";
    std::unique_ptr<ListedDiary> listed = ListDiary(settings, StaleFiles::remove);
    EXPECT_TRUE(listed->tree.Root().children.empty());
    EXPECT_FALSE(listed->watch.WatchesFolder());
}

}  // namespace
}  // namespace kivor
