// A page of the export, written so that the page on disk is always whole:
// the old page until the new one is complete, then the new one.
//
// The bytes are assembled in memory and compared with the page already on
// disk as they are handed over. While they match, nothing is written; at the
// first difference a temporary file is begun in the export folder (holding
// the matched part of the old page), and when the page is closed it is
// renamed over the old one. A new page short enough to be held whole is
// written as a file without a name that takes the page's name once complete. A page whose bytes did
// not change is left alone, its time included, so publishing tools see only the pages that changed.
// A symbolic link at the page's path is replaced, never followed.
//
// A page that is dropped (a failure elsewhere, a cancelled run) or whose
// write fails leaves the old page as it was and no temporary file behind.
//
// A page takes its name only once its bytes are on the disk: a run's pages
// go through its PageBatch, which flushes them together; a page written
// without one is flushed and named on its own when it is closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "platform/file.h"

namespace kivor {

class PageBatch;
class RunStamps;

// How many pages a run wrote and how many it left alone because their bytes
// had not changed; `stamps`, when set, hears of every page completed and
// every entry read, for the run's record; `batch`, when set, names the
// completed pages once their bytes are durable.
struct PageCounts {
    std::size_t written = 0;
    std::size_t unchanged = 0;
    RunStamps* stamps = nullptr;
    PageBatch* batch = nullptr;
};

// The temporary files of pages in the making are named "." + page name +
// kPageTempMark + six characters; a run removes those a killed run left.
inline constexpr std::string_view kPageTempMark = ".kivor-new-";

// The names an export folder held when a run began. A page whose name is
// not among them had no old page there: it is written without looking for
// one. A name that is not plain ASCII is always looked for.
class FolderNames {
  public:
    // Unknown names: every page is looked for.
    FolderNames() = default;
    explicit FolderNames(std::unordered_set<std::string> names)
        : m_listed(true), m_names(std::move(names)) {}

    bool MayHold(const std::string& nameCp932) const;

  private:
    bool m_listed = false;
    std::unordered_set<std::string> m_names;  // the file system's names
};

// Removes the temporary page files a killed run left in the export folder
// and gives the names that remain.
FolderNames TidyExportFolder(const std::string& exportFolderCp932);

class PageFile {
  public:
    // Bytes handed to the file at once while a long page is streamed.
    static constexpr std::size_t kStreamChunk = 1 << 20;

    // `before`, when given, names what the export folder held: a page not
    // there is not looked for.
    explicit PageFile(PageCounts* counts = nullptr, const FolderNames* before = nullptr)
        : m_counts(counts), m_before(before) {}
    ~PageFile() { Discard(); }
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;

    // Begins the page at `path` (CP932). Nothing reaches the disk yet.
    void Create(const std::string& path);

    bool IsOpen() const { return m_open; }
    const std::string& Path() const { return m_path; }

    // The bytes assembled and not yet handed over; fragments append here.
    std::string& Bytes() { return m_bytes; }

    // Hands the assembled bytes over once they reach kStreamChunk, so a long
    // page never sits whole in memory; throws FileException.
    void StreamIfLarge() {
        if (m_bytes.size() >= kStreamChunk) HandOver();
    }

    // Completes the page: the new page replaces the old one whole, or the old
    // one stays when the bytes are the same. With the run's batch the new
    // page is handed to it and takes its name with the batch. Throws
    // FileException naming the page; the old page then stays and the
    // temporary file is removed.
    void Close();

    // Drops the page: the old page stays, the temporary file is removed.
    void Discard();

  private:
    void HandOver();
    void Consume(std::string_view bytes);
    bool OldPageContinuesWith(std::string_view bytes);
    void BeginTemp();
    bool WrittenWithoutName();
    void Complete(std::string tempPath);
    bool Noting() const;
    void Note(const FileStamp& stamp);
    [[noreturn]] void FailWith(const FileException& e);

    PageCounts* m_counts;
    const FolderNames* m_before;
    bool m_open = false;
    std::string m_path;        // the page, CP932
    std::string m_bytes;       // assembled, not yet handed over
    File m_old;                // the old page, while the new one matches it
    bool m_comparing = false;  // everything handed over so far matched the old page
    std::uint64_t m_matched = 0;
    std::string m_oldChunk;
    File m_temp;
    std::string m_tempPath;
};

}  // namespace kivor
