#include "support/file_faults.h"

#include <fcntl.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/cp932.h"
#include "platform/file_system.h"

namespace kivor {

namespace {

struct Fault {
    FaultOp op;
    std::string pathPart;  // UTF-8
    int error;
    std::size_t bytesAllowed;
};

// The system's file calls, with the injected faults applied first. Open
// files are remembered by descriptor, with the bytes written through each,
// so that a fault on a path reaches its reads, writes and flushes.
class FaultyFileSystem : public FileSystem {
  public:
    void Add(Fault fault) {
        std::lock_guard lock(m_mutex);
        m_faults.push_back(std::move(fault));
    }

    void Clear() {
        std::lock_guard lock(m_mutex);
        m_faults.clear();
        m_open.clear();
        m_logging = false;
        m_log.clear();
    }

    void StartLog() {
        std::lock_guard lock(m_mutex);
        m_logging = true;
        m_log.clear();
    }

    std::vector<FileEvent> Log() {
        std::lock_guard lock(m_mutex);
        return m_log;
    }

    int Open(const std::string& path, int flags, mode_t mode) override {
        const bool writing = (flags & O_ACCMODE) != O_RDONLY;
        if (Failed(writing ? FaultOp::openWrite : FaultOp::openRead, path)) return -1;
        return Opened(m_real.Open(path, flags, mode), path);
    }

    int CreateTemporary(std::string& pathTemplate) override {
        if (Failed(FaultOp::openWrite, pathTemplate)) return -1;
        return Opened(m_real.CreateTemporary(pathTemplate), pathTemplate);
    }

    int Close(int fd) override {
        {
            std::lock_guard lock(m_mutex);
            m_open.erase(fd);
        }
        return m_real.Close(fd);
    }

    ssize_t Read(int fd, void* buffer, std::size_t count) override {
        if (Failed(FaultOp::read, PathOf(fd))) return -1;
        return m_real.Read(fd, buffer, count);
    }

    ssize_t Write(int fd, const void* data, std::size_t count) override {
        std::unique_lock lock(m_mutex);
        auto file = m_open.find(fd);
        if (file == m_open.end()) {
            lock.unlock();
            return m_real.Write(fd, data, count);
        }
        std::size_t limit = count;
        if (const Fault* f = Find(FaultOp::write, file->second.path)) {
            const std::size_t written = file->second.written;
            const std::size_t room = f->bytesAllowed > written ? f->bytesAllowed - written : 0;
            if (room == 0 && count > 0) {
                errno = f->error;
                return -1;
            }
            if (room < count) limit = room;
        }
        lock.unlock();
        const ssize_t n = m_real.Write(fd, data, limit);
        if (n > 0) {
            std::lock_guard relock(m_mutex);
            auto again = m_open.find(fd);
            if (again != m_open.end()) {
                again->second.written += static_cast<std::size_t>(n);
                Note(FileEvent::write, again->second.path);
            }
        }
        return n;
    }

    int Sync(int fd) override {
        const std::string path = PathOf(fd);
        if (Failed(FaultOp::sync, path)) return -1;
        return Logged(m_real.Sync(fd), FileEvent::sync, path);
    }

    int SyncFileSystem(int fd) override {
        const std::string path = PathOf(fd);
        if (Failed(FaultOp::sync, path)) return -1;
        return Logged(m_real.SyncFileSystem(fd), FileEvent::syncFileSystem, path);
    }

    int Rename(const std::string& from, const std::string& to) override {
        if (Failed(FaultOp::rename, to)) return -1;
        return Logged(m_real.Rename(from, to), FileEvent::rename, to, from);
    }

    int CreateUnnamed(const std::string& path) override {
        if (Failed(FaultOp::openWrite, path)) return -1;
        return Opened(m_real.CreateUnnamed(path), path);
    }

    int Link(int fd, const std::string& path) override {
        if (Failed(FaultOp::rename, path)) return -1;
        return Logged(m_real.Link(fd, path), FileEvent::link, path, PathOf(fd));
    }

    int Unlink(const std::string& path) override {
        if (Failed(FaultOp::remove, path)) return -1;
        return Logged(m_real.Unlink(path), FileEvent::unlink, path);
    }

    int MakeFolder(const std::string& path, mode_t mode) override {
        if (Failed(FaultOp::makeFolder, path)) return -1;
        return Logged(m_real.MakeFolder(path, mode), FileEvent::makeFolder, path);
    }

    int SyncFolderOf(const std::string& path) override {
        if (Failed(FaultOp::syncFolder, path)) return -1;
        return Logged(m_real.SyncFolderOf(path), FileEvent::syncFolder, path);
    }

  private:
    struct OpenFile {
        std::string path;
        std::size_t written = 0;
    };

    // Notes a call that succeeded; the caller holds the mutex.
    void Note(FileEvent::Kind kind, const std::string& path, const std::string& from = {}) {
        if (m_logging) m_log.push_back(FileEvent{kind, path, from});
    }

    // Notes the call when it succeeded and gives its result, errno kept.
    int Logged(int result, FileEvent::Kind kind, const std::string& path,
               const std::string& from = {}) {
        if (result != 0) return result;
        std::lock_guard lock(m_mutex);
        Note(kind, path, from);
        return result;
    }

    // The fault for op on path; the caller holds the mutex.
    const Fault* Find(FaultOp op, const std::string& path) const {
        for (const Fault& f : m_faults)
            if (f.op == op && path.find(f.pathPart) != std::string::npos) return &f;
        return nullptr;
    }

    // True, with errno set, when a fault fails op on path.
    bool Failed(FaultOp op, const std::string& path) {
        std::lock_guard lock(m_mutex);
        const Fault* f = Find(op, path);
        if (!f) return false;
        errno = f->error;
        return true;
    }

    int Opened(int fd, const std::string& path) {
        if (fd >= 0) {
            std::lock_guard lock(m_mutex);
            m_open[fd] = OpenFile{path};
        }
        return fd;
    }

    std::string PathOf(int fd) {
        std::lock_guard lock(m_mutex);
        auto file = m_open.find(fd);
        return file == m_open.end() ? std::string() : file->second.path;
    }

    PosixFileSystem m_real;
    std::mutex m_mutex;
    std::vector<Fault> m_faults;
    std::map<int, OpenFile> m_open;
    bool m_logging = false;
    std::vector<FileEvent> m_log;
};

// Never destroyed: another thread may still read through it at exit.
FaultyFileSystem& Faulty() {
    static FaultyFileSystem* const faulty = new FaultyFileSystem;
    return *faulty;
}

}  // namespace

void InjectFileFault(FaultOp op, std::string pathPart, int error, std::size_t bytesAllowed) {
    std::optional<std::string> native = Cp932ToUtf8(pathPart);
    Faulty().Add(Fault{op, native ? *native : std::move(pathPart), error, bytesAllowed});
    SetFileSystem(&Faulty());
}

void ClearFileFaults() {
    SetFileSystem(nullptr);
    Faulty().Clear();
}

void StartFileLog() {
    Faulty().StartLog();
    SetFileSystem(&Faulty());
}

std::vector<FileEvent> FileLog() {
    return Faulty().Log();
}

}  // namespace kivor
