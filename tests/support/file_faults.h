// Injected file failures, for the ones a test cannot provoke for real (the
// tests may run as root, for whom permissions do not apply): a failing file
// system is installed beneath the file code while faults are set.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kivor {

// Every operation `op` on a path containing `pathPart` fails with `error`.
// `pathPart` is CP932, as the file code's paths are; it is matched against
// the file system's name (UTF-8) of the path. A replaced file is written
// under a temporary name that holds its own (".20040514.kv1.new-XXXXXX"), so
// a part of the file's name also names that temporary file.
// For FaultOp::write the first `bytesAllowed` bytes written through such a
// file still succeed (a disk that fills up half-way).
// FaultOp::sync fails the flush of a replaced file (and the flush of the
// whole file system asked through such a file), FaultOp::syncFolder the
// flush of its folder after the rename; FaultOp::rename matches the name
// renamed to, or given to a file written without one. A file written
// without a name counts as opened under the name it is to take.
enum class FaultOp {
    openRead,
    openWrite,
    read,
    write,
    sync,
    rename,
    syncFolder,
    remove,
    makeFolder
};

// The first call installs the failing file system; ClearFileFaults() drops
// every fault and puts the system's back.
void InjectFileFault(FaultOp op, std::string pathPart, int error, std::size_t bytesAllowed = 0);
void ClearFileFaults();

// What the file code asked of the file system, in order, while a log is
// kept: to see that a name is given only after the bytes are on the disk.
struct FileEvent {
    enum Kind {
        write,           // path: the file, as it was opened
        sync,            // path: the file flushed
        syncFileSystem,  // path: the file through which the file system was flushed
        rename,          // from: the old name; path: the new
        link,            // from: the path the unnamed file was opened for; path: its name
        unlink,          // path
        makeFolder,      // path
        syncFolder,      // path: the path whose folder was flushed
    };
    Kind kind;
    std::string path;  // the file system's spelling (UTF-8)
    std::string from;
};

// Starts a log (installing the recording file system) or empties it.
void StartFileLog();
// The log so far; it goes on being kept.
std::vector<FileEvent> FileLog();

}  // namespace kivor
