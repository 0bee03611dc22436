// What a file looked like when we last read or wrote it, so that a change by
// another program (a sync tool, another editor) can be told from our own.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace kivor {

struct FileStamp {
    bool exists = false;
    std::uint64_t size = 0;
    std::int64_t mtimeNs = 0;  // modification time in nanoseconds
    std::int64_t ctimeNs = 0;  // change time: set by every write, rename and link, never by hand
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t hash = 0;  // HashBytes of the content the stamp was taken with

    // The metadata is the same, the change time aside (the hash is not compared: a file whose
    // metadata is unchanged is taken as unchanged without reading it).
    bool SameMetadata(const FileStamp& other) const {
        return exists == other.exists && size == other.size && mtimeNs == other.mtimeNs &&
               device == other.device && inode == other.inode;
    }
};

// The metadata of a path (CP932), following symbolic links; the hash is left
// 0. A path that cannot be looked at counts as not existing.
FileStamp StatFile(const std::string& pathCp932);

// The metadata of what stat() or fstat() gave; the hash is left 0.
FileStamp StampOf(const struct stat& st);
// The same for a path already in the file system's encoding.
FileStamp StatNativeFile(const std::string& nativePath);

// Reads a regular file whole (a path in the file system's encoding) and
// takes its stamp from the open file. 0, or errno (EISDIR, EINVAL for other
// kinds of file). Never waits on a FIFO or device.
int ReadNativeFile(const std::string& nativePath, std::string& bytes, FileStamp& stamp);

// Stamps of the files of one folder, each looked up by its name alone.
class FolderStamps {
  public:
    explicit FolderStamps(const std::string& nativeFolder);
    ~FolderStamps();
    FolderStamps(const FolderStamps&) = delete;
    FolderStamps& operator=(const FolderStamps&) = delete;

    // The stamp of the file `name` (the file system's spelling), of what a
    // symbolic link there points to when followLinks is set; not existing
    // when it cannot be looked at (or the folder could not be opened).
    FileStamp Of(const char* name, bool followLinks) const;

  private:
    int m_fd;
};

// A cheap 64-bit hash of the bytes (FNV-1a).
std::uint64_t HashBytes(std::string_view bytes);

}  // namespace kivor
