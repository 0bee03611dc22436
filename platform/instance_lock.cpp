#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/file.h"
#include "platform/file_stamp.h"
#include "platform/platform_texts.h"

namespace kivor {

namespace {

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// $XDG_RUNTIME_DIR, else "kivor-<uid>" under $TMPDIR or /tmp.
std::string RuntimeFolder(bool& isFallback) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    isFallback = !(runtime && *runtime);
    if (!isFallback) return WithoutTrailingSlashes(runtime);
    const char* tmp = std::getenv("TMPDIR");
    const std::string base = (tmp && *tmp) ? WithoutTrailingSlashes(tmp) : std::string("/tmp");
    return base + "/kivor-" + std::to_string(::getuid());
}

std::string ErrnoText(int code) {
    return std::strerror(code);
}

}  // namespace

std::string InstanceLock::Folder() const {
    bool isFallback = false;
    return RuntimeFolder(isFallback);
}

std::string InstanceLock::LockFilePath() const {
    return Folder() + "/" + m_name + ".lock";
}

std::string InstanceLock::SocketPath() const {
    return Folder() + "/" + m_name + ".socket";
}

LockResult InstanceLock::Fail(const std::string& folder, const std::string& why) {
    m_error = LockFolderUnusableText(folder, why);
    return LockResult::failed;
}

LockResult InstanceLock::Acquire() {
    if (m_fd >= 0) return LockResult::acquired;
    m_error.clear();
    bool isFallback = false;
    const std::string folder = RuntimeFolder(isFallback);
    // The fallback folder is ours to make; an existing one is checked below.
    if (isFallback) MakeNativeFolder(folder, 0700);

    // The folder is opened without following a symbolic link and checked
    // through its handle, so nothing can be swapped in between.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) {
        const int code = errno;
        if (code == ELOOP || code == ENOTDIR) return Fail(folder, kLockNotAFolder);
        return Fail(folder, ErrnoText(code));
    }
    struct stat st;
    if (::fstat(dir, &st) != 0) {
        const int code = errno;
        ::close(dir);
        return Fail(folder, ErrnoText(code));
    }
    if (st.st_uid != ::getuid()) {
        ::close(dir);
        return Fail(folder, kLockOtherUsersFolder);
    }
    // Our own folder stays private; the session's runtime folder is the
    // session's business.
    if (isFallback && (st.st_mode & 077) != 0 && ::fchmod(dir, 0700) != 0) {
        const int code = errno;
        ::close(dir);
        return Fail(folder, ErrnoText(code));
    }

    const std::string file = m_name + ".lock";
    const int fd =
        ::openat(dir, file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    const int openError = errno;
    ::close(dir);
    if (fd < 0 && openError == ELOOP) return Fail(folder, LockFileNotRegularText(file));
    if (fd < 0) return Fail(folder, ErrnoText(openError));
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) {
        ::close(fd);
        return Fail(folder, LockFileNotRegularText(file));
    }
    if ((st.st_mode & 077) != 0) ::fchmod(fd, 0600);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        ::close(fd);
        if (code == EWOULDBLOCK) return LockResult::heldElsewhere;
        return Fail(folder, ErrnoText(code));
    }
    m_fd = fd;
    return LockResult::acquired;
}

void InstanceLock::Release() {
    if (m_fd < 0) return;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

std::string InstanceLockNameFor(const std::string& diaryFolderUtf8) {
    std::string path = diaryFolderUtf8;
    if (char* real = ::realpath(diaryFolderUtf8.c_str(), nullptr)) {
        path = real;
        std::free(real);
    }
    path = WithoutTrailingSlashes(path);
    // Short, and stable across runs and builds.
    const std::uint64_t hash = HashBytes(path);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("kivor-") + hex;
}

}  // namespace kivor
