#include "platform/file_stamp.h"

#include <sys/stat.h>

#include <optional>

#include "platform/file.h"

namespace kivor {

FileStamp StampOf(const struct stat& st) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    stamp.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    return stamp;
}

FileStamp StatFile(const std::string& pathCp932) {
    const std::optional<std::string> native = NativePath(pathCp932);
    struct stat st;
    if (!native || ::stat(native->c_str(), &st) != 0) return FileStamp{};
    return StampOf(st);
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
