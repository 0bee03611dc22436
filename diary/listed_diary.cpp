#include "diary/listed_diary.h"

#include "diary/entry_store.h"

namespace kivor {

std::unique_ptr<ListedDiary> ListDiary(const Settings& settings, StaleFiles stale) {
    auto diary = std::make_unique<ListedDiary>(settings);
    const std::string& folder = diary->treeSettings.ProgramFolder;
    // A missing folder is not watched; its listing is empty. The names are
    // watched now; the window adds the files' attributes once it shows.
    diary->watch.WatchFolderNames(folder);
    diary->tree.Build(stale == StaleFiles::remove ? ListEntryDatesRemovingStaleFiles(folder)
                                                  : ListEntryDates(folder));
    return diary;
}

}  // namespace kivor
