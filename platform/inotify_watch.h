// Watches the diary folder and one file in it through the kernel's inotify,
// without Qt, so that the watch can be set up on any thread and handed over
// to the window that reads it: a descriptor that becomes readable when
// changes wait, and the changes read from it, told apart by what they
// concern (the folder or the file).
#pragma once

#include <cstdint>
#include <string>

namespace kivor {

class InotifyWatch {
  public:
    // Opens an inotify instance. When none can be had (the user's limit of
    // instances or of open files reached) the watch watches nothing: Fd()
    // is -1 and every Watch... call gives false.
    InotifyWatch();
    ~InotifyWatch();
    InotifyWatch(InotifyWatch&& other) noexcept;
    InotifyWatch& operator=(InotifyWatch&& other) noexcept;
    InotifyWatch(const InotifyWatch&) = delete;
    InotifyWatch& operator=(const InotifyWatch&) = delete;

    // Readable (poll, select, a socket notifier) while changes wait; -1
    // without an instance. It never blocks a read.
    int Fd() const { return m_fd; }

    // Watches the folder (CP932) for files created, deleted, renamed in or
    // out, or changed in their attributes, and for the folder's own
    // deletion. False, and no watch, when the path is no folder, cannot be
    // read or the system's limit of watches is reached.
    bool WatchFolder(const std::string& folderCp932);

    // The same in two steps, for a start that lists a large folder: the
    // names first, which is quick; the attributes of the folder's files
    // later, which makes the system mark every file of the folder it knows
    // (milliseconds for tens of thousands). The second step may run on
    // another thread while this one reads changes; the watch must stay alive
    // until it returns.
    bool WatchFolderNames(const std::string& folderCp932);
    void AddFolderAttributes() const;
    // Watches a file (CP932) for writes, changes of its attributes, renames
    // and its deletion, in place of the file watched before. False, and no
    // file watched, when it cannot be watched (missing, no access, limit).
    bool WatchFile(const std::string& pathCp932);
    void UnwatchFile();

    bool WatchesFolder() const { return m_folderWatch >= 0; }
    bool WatchesFile() const { return m_fileWatch >= 0; }

    struct Changes {
        bool folder = false;  // the folder's files or the folder itself
        bool file = false;    // the watched file
    };
    // Reads every change that waits, without blocking. A watch whose folder
    // or file was deleted, or whose file was renamed (a new file renamed
    // over it deletes it), ends with that change: Watches... then gives
    // false and the path can be watched again. When the kernel's queue
    // overflowed, both count as changed.
    Changes ReadChanges();

  private:
    void Close();

    bool AddFolderWatch(const std::string& folderCp932, uint32_t mask);

    int m_fd = -1;
    std::string m_folderPath;  // the watched folder's native path
    int m_folderWatch = -1;    // watch descriptors, -1: none
    int m_fileWatch = -1;
};

}  // namespace kivor
