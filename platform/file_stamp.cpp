#include "platform/file_stamp.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "platform/file.h"
#include "platform/file_system.h"

namespace kivor {

FileStamp StampOf(const struct stat& st) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    stamp.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.ctimeNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    return stamp;
}

FileStamp StatFile(const std::string& pathCp932) {
    const std::optional<std::string> native = NativePath(pathCp932);
    return native ? StatNativeFile(*native) : FileStamp{};
}

FileStamp StatNativeFile(const std::string& nativePath) {
    struct stat st;
    if (::stat(nativePath.c_str(), &st) != 0) return {};
    return StampOf(st);
}

FolderStamps::FolderStamps(const std::string& nativeFolder)
    : m_fd(::open(nativeFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

FolderStamps::~FolderStamps() {
    if (m_fd >= 0) ::close(m_fd);
}

FileStamp FolderStamps::Of(const char* name, bool followLinks) const {
    struct stat st;
    if (m_fd < 0 || ::fstatat(m_fd, name, &st, followLinks ? 0 : AT_SYMLINK_NOFOLLOW) != 0)
        return {};
    return StampOf(st);
}

int ReadNativeFile(const std::string& nativePath, std::string& bytes, FileStamp& stamp) {
    FileSystem& fs = CurrentFileSystem();
    const int fd = fs.Open(nativePath, O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
    if (fd < 0) return errno;
    struct stat st;
    int err = 0;
    if (::fstat(fd, &st) != 0) {
        err = errno;
    } else if (!S_ISREG(st.st_mode)) {
        err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    } else {
        stamp = StampOf(st);
        // One byte more than the size tells a file that grew meanwhile.
        bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
        std::size_t got = 0;
        for (;;) {
            if (got == bytes.size()) bytes.resize(bytes.size() * 2);
            const ssize_t n = fs.Read(fd, bytes.data() + got, bytes.size() - got);
            if (n > 0) {
                got += static_cast<std::size_t>(n);
            } else if (n == 0) {
                break;
            } else if (errno != EINTR) {
                err = errno;
                break;
            }
        }
        bytes.resize(got);
    }
    fs.Close(fd);
    return err;
}

std::uint64_t HashBytes(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace kivor
