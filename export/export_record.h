// The record of the last export into a folder, kept in the user's cache
// folder: a signature of everything a run makes its pages from besides the
// entries' text (the settings, the run's inputs, the days, the program), the
// stamps of the entry files it read and the pages it completed, each with
// its stamp.
//
// A run whose signature is the record's, whose entry files all still have
// their stamps and whose pages are still the files it left would write the
// same bytes over the same pages: it leaves them alone without reading a
// single entry. Anything else (no record, a damaged one, any difference)
// runs the whole pass, which compares every page with what it would write.
//
// An entry changed within the moment before its stamp was taken might
// change again without a new stamp; a run that read such an entry keeps no
// record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "diary/entry_date.h"
#include "platform/file_stamp.h"
#include "settings/settings.h"

namespace kivor {

// What a pass notes while it runs, for its record.
class RunStamps {
  public:
    // startNs: the wall clock (ns since 1970) at the start of the run.
    explicit RunStamps(std::int64_t startNs) : m_startNs(startNs) {}

    // An entry file read, the key of its date and its stamp at the opening.
    void NoteEntry(const std::string& dateKey, const FileStamp& stamp);
    // A page completed (written or found unchanged), by its path (CP932),
    // with the stamp of the file that now has that name.
    void NotePage(const std::string& path, const FileStamp& stamp);

    std::uint64_t EntriesSum() const { return m_entriesSum; }
    std::size_t EntriesRead() const { return m_entriesRead; }
    bool ReadARecentEntry() const { return m_recentEntry; }
    // The pages by their names in the export folder (CP932).
    const std::vector<std::pair<std::string, FileStamp>>& Pages() const { return m_pages; }

  private:
    std::int64_t m_startNs;
    std::uint64_t m_entriesSum = 0;
    std::size_t m_entriesRead = 0;
    bool m_recentEntry = false;
    std::vector<std::pair<std::string, FileStamp>> m_pages;
};

// The signature of a run: the settings (every key, the header and footer,
// the diary and export folders), the title, layout and kind of pages, the
// days in their order and the program's version.
std::uint64_t ExportSignature(const Settings& settings, const std::string& title, int layout,
                              bool modern, const std::vector<EntryDate>& dates);

// The wall clock now, in ns since 1970, as RunStamps takes it.
std::int64_t WallClockNs();

class ExportRecord {
  public:
    // The record of the export folder settings.ExportHtmlPath.
    explicit ExportRecord(const Settings& settings);

    // True when the last run into the folder had this signature, read the
    // same entry files and its pages are all still as it left them;
    // *pages then holds their number.
    bool StillHolds(std::uint64_t signature, const std::vector<EntryDate>& dates,
                    std::size_t* pages) const;

    // Keeps the record of a run that completed every page; a run that read
    // an entry changed just before keeps none. A record that cannot be
    // written is simply not kept.
    void Keep(std::uint64_t signature, const RunStamps& run) const;

    // Drops the record: the next run compares every page.
    void Forget() const;

    const std::string& Path() const { return m_path; }

  private:
    std::string m_exportFolder;  // real path, the file system's spelling, ends in '/'
    std::string m_diaryFolder;   // the same for the diary folder
    std::string m_path;
};

}  // namespace kivor
