#include "platform/inotify_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/file.h"

namespace kivor {

namespace {

// The changes that count: for the folder what alters the list of its files
// (and its own end), for a file what alters its content or takes its name.
constexpr uint32_t kFolderNamesMask = IN_MOVE | IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_ONLYDIR;
constexpr uint32_t kFolderMask = kFolderNamesMask | IN_ATTRIB;
// A file's watch never alters another watch of the same object (a path
// that leads to the folder itself).
constexpr uint32_t kFileMask =
    IN_ATTRIB | IN_MODIFY | IN_MOVE | IN_MOVE_SELF | IN_DELETE_SELF | IN_MASK_CREATE;

// Changes after which the kernel no longer reports for the watch, or after
// which it watches what is no longer at the path.
constexpr uint32_t kWatchEnds = IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT;

}  // namespace

InotifyWatch::InotifyWatch() : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

InotifyWatch::~InotifyWatch() {
    Close();
}

InotifyWatch::InotifyWatch(InotifyWatch&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)),
      m_folderPath(std::exchange(other.m_folderPath, {})),
      m_folderWatch(std::exchange(other.m_folderWatch, -1)),
      m_fileWatch(std::exchange(other.m_fileWatch, -1)) {}

InotifyWatch& InotifyWatch::operator=(InotifyWatch&& other) noexcept {
    if (this != &other) {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
        m_folderPath = std::exchange(other.m_folderPath, {});
        m_folderWatch = std::exchange(other.m_folderWatch, -1);
        m_fileWatch = std::exchange(other.m_fileWatch, -1);
    }
    return *this;
}

void InotifyWatch::Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_folderPath.clear();
    m_folderWatch = -1;
    m_fileWatch = -1;
}

bool InotifyWatch::WatchFolder(const std::string& folderCp932) {
    return AddFolderWatch(folderCp932, kFolderMask);
}

bool InotifyWatch::WatchFolderNames(const std::string& folderCp932) {
    return AddFolderWatch(folderCp932, kFolderNamesMask);
}

bool InotifyWatch::AddFolderWatch(const std::string& folderCp932, uint32_t mask) {
    if (m_fd < 0) return false;
    const std::optional<std::string> native = NativePath(folderCp932);
    const int watch = native ? ::inotify_add_watch(m_fd, native->c_str(), mask) : -1;
    if (watch < 0) return false;
    m_folderWatch = watch;
    m_folderPath = *native;
    return true;
}

void InotifyWatch::AddFolderAttributes() const {
    // Reads only what does not change while the watch lives. When the
    // folder has gone since, nothing is added (IN_MASK_ADD keeps the rest;
    // a new folder at the path would get a watch that reports nothing).
    if (m_fd < 0 || m_folderPath.empty()) return;
    ::inotify_add_watch(m_fd, m_folderPath.c_str(), kFolderMask | IN_MASK_ADD);
}

bool InotifyWatch::WatchFile(const std::string& pathCp932) {
    UnwatchFile();
    if (m_fd < 0) return false;
    const std::optional<std::string> native = NativePath(pathCp932);
    const int watch = native ? ::inotify_add_watch(m_fd, native->c_str(), kFileMask) : -1;
    if (watch < 0) return false;
    m_fileWatch = watch;
    return true;
}

void InotifyWatch::UnwatchFile() {
    // What was queued for the old watch is left unreported (its descriptor
    // no longer matches).
    if (m_fileWatch >= 0) ::inotify_rm_watch(m_fd, m_fileWatch);
    m_fileWatch = -1;
}

InotifyWatch::Changes InotifyWatch::ReadChanges() {
    Changes changes;
    if (m_fd < 0) return changes;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        if (length < 0 && errno == EINTR) continue;
        if (length <= 0) break;  // EAGAIN: nothing more waits
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= length;) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            at += static_cast<ssize_t>(sizeof event) + event.len;
            if (event.mask & IN_Q_OVERFLOW) {
                changes.folder = changes.file = true;
                continue;
            }
            int* watch = nullptr;
            if (event.wd == m_folderWatch) {
                changes.folder = true;
                watch = &m_folderWatch;
            } else if (event.wd == m_fileWatch) {
                changes.file = true;
                watch = &m_fileWatch;
            }
            if (watch && (event.mask & kWatchEnds)) {
                // A file moved away would otherwise go on being watched
                // under its new name; the kernel ends the other kinds itself.
                if (!(event.mask & IN_IGNORED)) ::inotify_rm_watch(m_fd, *watch);
                *watch = -1;
            }
        }
    }
    return changes;
}

}  // namespace kivor
