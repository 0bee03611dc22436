#include "gui/diary/recovery_writer.h"

#include "gui/diary/editor_text.h"

namespace kivor {

RecoveryWriter::RecoveryWriter(const std::string& diaryFolderCp932,
                               std::function<void(const std::string&, int)> failed)
    : m_journal(diaryFolderCp932), m_failed(std::move(failed)), m_thread([this] { Run(); }) {}

RecoveryWriter::~RecoveryWriter() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void RecoveryWriter::Write(const std::string& key, const FileStamp& base, QString text,
                           std::string shownBytes, bool newEntry) {
    {
        std::lock_guard lock(m_mutex);
        Request& request = m_queue[key];
        request.remove = false;
        request.base = base;
        request.text = std::move(text);
        request.shownBytes = std::move(shownBytes);
        request.newEntry = newEntry;
    }
    m_wake.notify_all();
}

void RecoveryWriter::Remove(const std::string& key) {
    {
        std::lock_guard lock(m_mutex);
        Request& request = m_queue[key];
        request = Request{};
        request.remove = true;
    }
    m_wake.notify_all();
}

void RecoveryWriter::Flush() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

int RecoveryWriter::WrittenCount() const {
    std::lock_guard lock(m_mutex);
    return m_written;
}

void RecoveryWriter::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_queue.empty()) {
            if (m_stop) return;
            continue;
        }
        auto first = m_queue.begin();
        std::string key = first->first;
        Request request = std::move(first->second);
        m_queue.erase(first);
        m_busy = true;
        lock.unlock();
        CarryOut(key, request);
        request = Request{};  // the text goes on this thread, outside the lock
        lock.lock();
        m_busy = false;
        if (m_queue.empty()) m_idle.notify_all();
    }
}

void RecoveryWriter::CarryOut(const std::string& key, Request& request) {
    int error = 0;
    bool wrote = false;
    if (request.remove) {
        error = m_journal.Remove(key);
    } else {
        const std::optional<std::string> bytes = EditorTextToEntry(request.text);
        if (!bytes) return;  // the editor refuses such text: it never gets here
        if (!request.newEntry && *bytes == request.shownBytes) {
            error = m_journal.Remove(key);
        } else {
            error = m_journal.Write(key, request.base, *bytes);
            wrote = error == 0;
        }
    }
    if (wrote) {
        std::lock_guard lock(m_mutex);
        ++m_written;
    }
    if (error != 0 && m_failed) m_failed(key, error);
}

}  // namespace kivor
