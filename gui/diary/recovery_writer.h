// Writes the open day's recovery journal off the GUI thread: the editor hands
// over a copy of its text; the conversion to the entry's bytes and the
// durable write happen on a worker thread of their own, so typing never
// waits for the disk. Requests for one day are carried out in the order
// given; a newer text of a day replaces one still waiting.
#pragma once

#include <QString>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "diary/recovery_journal.h"

namespace kivor {

class RecoveryWriter {
  public:
    // failed: called on the worker thread with the day and errno when a
    // journal could not be written.
    RecoveryWriter(const std::string& diaryFolderCp932,
                   std::function<void(const std::string&, int)> failed = {});
    // Carries out what is queued, then stops.
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    // The day's editor text as its journal. shownBytes: the stored text in
    // the editor's spelling; when the text comes out as those bytes and the
    // day has a file (newEntry false), nothing is unsaved and the journal is
    // removed instead.
    void Write(const std::string& key, const FileStamp& base, QString text, std::string shownBytes,
               bool newEntry);
    void Remove(const std::string& key);
    // Returns once everything queued so far is on disk.
    void Flush();

    const RecoveryJournal& Journal() const { return m_journal; }
    // Journal files written so far (for tests and benchmarks).
    int WrittenCount() const;

  private:
    struct Request {
        bool remove = false;
        FileStamp base;
        QString text;
        std::string shownBytes;
        bool newEntry = false;
    };
    void Run();
    void CarryOut(const std::string& key, Request& request);

    RecoveryJournal m_journal;
    std::function<void(const std::string&, int)> m_failed;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::map<std::string, Request> m_queue;
    bool m_busy = false;
    bool m_stop = false;
    int m_written = 0;
    std::thread m_thread;
};

}  // namespace kivor
