// The lock that lets one copy of the program run per diary folder: an
// exclusive flock on "<name>.lock" in the user's runtime folder
// ($XDG_RUNTIME_DIR, else a private folder of the user's under $TMPDIR or
// /tmp). The kernel releases it even after a crash. The name comes from the
// diary folder's real path, so two diaries can be open at once.
#pragma once

#include <string>
#include <utility>

namespace kivor {

enum class LockResult {
    acquired,       // this process holds the lock now
    heldElsewhere,  // another process holds it
    failed,         // the lock cannot be taken at all: see ErrorText()
};

class InstanceLock {
  public:
    explicit InstanceLock(std::string name) : m_name(std::move(name)) {}
    ~InstanceLock() { Release(); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // The runtime folder must be a real folder (no symbolic link) owned by
    // this user; the fallback folder is made with mode 0700 and the lock
    // file with 0600, and an existing one's mode is narrowed to that.
    LockResult Acquire();
    void Release();
    bool IsHeld() const { return m_fd >= 0; }

    // The runtime folder (UTF-8), "" when it cannot be told.
    std::string Folder() const;
    std::string LockFilePath() const;
    // Where the running copy listens for a request to show its window.
    std::string SocketPath() const;
    // After a failed Acquire: which folder and why, in UTF-8.
    const std::string& ErrorText() const { return m_error; }

  private:
    LockResult Fail(const std::string& folder, const std::string& why);

    std::string m_name;
    std::string m_error;
    int m_fd = -1;
};

// The lock's name for a diary folder: "kivor-" and a hash of the folder's
// real path (symbolic links resolved, no trailing '/'), so every spelling of
// one folder gives one name.
std::string InstanceLockNameFor(const std::string& diaryFolderUtf8);

}  // namespace kivor
