/*
 * Tests InstanceLock, which lets only one holder own a named lock at a time, and
 * InstanceLockNameFor, which turns a diary folder into a lock name. LockEnvironment points the
 * lock either at a chosen XDG_RUNTIME_DIR or, with that unset, at a kivor-<uid> folder under a
 * temporary TMPDIR, and restores both variables afterwards. The tests cover the lock and socket
 * paths and a second holder refused until Release. They cover names that match across trailing
 * slashes, links and ".." and the private modes of the fallback folder and lock file. They also
 * cover refusals that name the folder and create nothing through a link.
 */
#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/temp_dir.h"

namespace kivor {
namespace {

// Points the lock at a temporary runtime folder, or (runtime "") at the
// fallback folder under a temporary TMPDIR; restores the environment.
class LockEnvironment {
  public:
    // Both variables are saved before either is changed, so the destructor can restore the
    // caller's values.
    explicit LockEnvironment(const std::string& runtime) {
        Save("XDG_RUNTIME_DIR", m_oldRuntime);
        Save("TMPDIR", m_oldTmp);
        if (runtime.empty()) {
            unsetenv("XDG_RUNTIME_DIR");
        } else {
            setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        }
        // TMPDIR always points at this object's own temporary folder, so the fallback folder never
        // lands in the real temporary folder.
        setenv("TMPDIR", m_tmp.Path().c_str(), 1);
    }
    ~LockEnvironment() {
        Restore("XDG_RUNTIME_DIR", m_oldRuntime);
        Restore("TMPDIR", m_oldTmp);
    }
    // This is the folder expected when XDG_RUNTIME_DIR is unset, for example kivor-1000 for uid
    // 1000.
    std::string FallbackFolder() const { return m_tmp / ("kivor-" + std::to_string(getuid())); }

  private:
    static void Save(const char* name, std::string& into) {
        const char* value = std::getenv(name);
        // A leading '=' marks a variable that was set, so a variable set to empty (saved as "=")
        // is told apart from one that was unset (saved as "").
        into = value ? std::string(1, '=') + value : "";
    }
    static void Restore(const char* name, const std::string& saved) {
        if (saved.empty()) {
            unsetenv(name);
        } else {
            // The +1 skips the '=' marker added by Save.
            setenv(name, saved.c_str() + 1, 1);
        }
    }
    test::TempDir m_tmp;
    std::string m_oldRuntime, m_oldTmp;
};

mode_t ModeOf(const std::string& path) {
    struct stat st;
    // lstat does not follow a link, so a link's own mode would be seen, not its target's.
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    // Masking with 07777 drops the file-type bits, so the result compares directly with values
    // like 0700.
    return st.st_mode & 07777;
}

TEST(InstanceLock, onlyOneHolderUntilReleased) {
    test::TempDir runtime;
    LockEnvironment env(runtime.Path());
    InstanceLock first("kivor-test");
    InstanceLock second("kivor-test");
    // The lock file and the socket sit directly in the runtime folder and are named after the
    // lock.
    EXPECT_EQ(first.LockFilePath(), runtime / "kivor-test.lock");
    EXPECT_EQ(first.SocketPath(), runtime / "kivor-test.socket");
    ASSERT_EQ(first.Acquire(), LockResult::acquired);
    EXPECT_EQ(second.Acquire(), LockResult::heldElsewhere);
    // Being held by another holder is not an error, so no error text is set.
    EXPECT_TRUE(second.ErrorText().empty());
    first.Release();
    // After first releases, the same second object can acquire.
    EXPECT_EQ(second.Acquire(), LockResult::acquired);
}

TEST(InstanceLock, nameBelongsToTheFoldersRealPath) {
    test::TempDir root;
    ASSERT_EQ(mkdir((root / "diary").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((root / "other").c_str(), 0700), 0);
    ASSERT_EQ(symlink((root / "diary").c_str(), (root / "link").c_str()), 0);
    // The name comes from the real path: a trailing slash, a link and ".." all give the same name,
    // and a different folder gives a different one.
    const std::string name = InstanceLockNameFor(root / "diary/");
    EXPECT_EQ(name.rfind("kivor-", 0), 0u);
    EXPECT_EQ(InstanceLockNameFor(root / "diary"), name);
    EXPECT_EQ(InstanceLockNameFor(root / "link/"), name);
    EXPECT_EQ(InstanceLockNameFor(root / "other/../diary/"), name);
    EXPECT_NE(InstanceLockNameFor(root / "other/"), name);

    // Two diaries can be open at once.
    test::TempDir runtime;
    LockEnvironment env(runtime.Path());
    // Different names are independent locks, so both acquire at once.
    InstanceLock diary(name);
    InstanceLock other(InstanceLockNameFor(root / "other/"));
    EXPECT_EQ(diary.Acquire(), LockResult::acquired);
    EXPECT_EQ(other.Acquire(), LockResult::acquired);
}

TEST(InstanceLock, fallbackFolderAndLockFileArePrivate) {
    LockEnvironment env("");
    InstanceLock lock("kivor-test");
    EXPECT_EQ(lock.Folder(), env.FallbackFolder());
    ASSERT_EQ(lock.Acquire(), LockResult::acquired) << lock.ErrorText();
    EXPECT_EQ(ModeOf(env.FallbackFolder()), 0700u);
    EXPECT_EQ(ModeOf(lock.LockFilePath()), 0600u);

    // A folder of ours left open to others is narrowed again.
    lock.Release();
    // Both modes are loosened by hand after Release; the next Acquire narrows them back to 0700
    // and 0600.
    ASSERT_EQ(chmod(env.FallbackFolder().c_str(), 0777), 0);
    ASSERT_EQ(chmod(lock.LockFilePath().c_str(), 0666), 0);
    ASSERT_EQ(lock.Acquire(), LockResult::acquired) << lock.ErrorText();
    EXPECT_EQ(ModeOf(env.FallbackFolder()), 0700u);
    EXPECT_EQ(ModeOf(lock.LockFilePath()), 0600u);
}

// A lock folder that is not the user's own private folder is refused with
// a text that names the folder, and nothing is made through it.
TEST(InstanceLock, unusableFolder_failsNamingTheFolder) {
    struct Case {
        const char* what;
        // False when this machine cannot set the case up.
        bool (*prepare)(const std::string& folder, const std::string& elsewhere);
        const char* why;
    };
    const Case cases[] = {
        {"symbolic link to a folder",
         [](const std::string& folder, const std::string& elsewhere) {
             // Here the fallback folder's own path is a link to another temporary folder.
             EXPECT_EQ(symlink(elsewhere.c_str(), folder.c_str()), 0);
             return true;
         },
         "フォルダではありません"},
        {"regular file",
         [](const std::string& folder, const std::string&) {
             test::WriteFileBytes(folder, "");
             return true;
         },
         "フォルダではありません"},
        {"lock file is a symbolic link",
         [](const std::string& folder, const std::string& elsewhere) {
             EXPECT_EQ(mkdir(folder.c_str(), 0700), 0);
             // Here the folder itself is fine, but the lock file inside it links into elsewhere;
             // nothing may be created through that link.
             EXPECT_EQ(
                 symlink((elsewhere + "target").c_str(), (folder + "/kivor-test.lock").c_str()), 0);
             return true;
         },
         "kivor-test.lock"},
        {"another user's folder",
         [](const std::string& folder, const std::string&) {
             EXPECT_EQ(mkdir(folder.c_str(), 0700), 0);
             // Only root can give a folder away (CI runs as root).
             return chown(folder.c_str(), 54321, 54321) == 0;
         },
         "別のユーザーのフォルダです"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LockEnvironment env("");
        test::TempDir elsewhere;
        if (!c.prepare(env.FallbackFolder(), elsewhere.Path())) {
            std::printf("not checked here (needs root): %s\n", c.what);
            continue;
        }
        InstanceLock lock("kivor-test");
        EXPECT_EQ(lock.Acquire(), LockResult::failed);
        // The error text must name the folder and give the reason, so the user can find and fix
        // it.
        EXPECT_NE(lock.ErrorText().find(env.FallbackFolder()), std::string::npos)
            << lock.ErrorText();
        EXPECT_NE(lock.ErrorText().find(c.why), std::string::npos) << lock.ErrorText();
        // These two checks show that nothing was created through either kind of link.
        EXPECT_FALSE(test::FileExists(elsewhere / "kivor-test.lock"));
        EXPECT_FALSE(test::FileExists(elsewhere / "target"));
    }

    // A session runtime folder that is not a folder fails the same way.
    test::TempDir root;
    // The runtime variable names a plain file, which is refused just like a bad fallback folder.
    test::WriteFileBytes(root / "runtime", "");
    LockEnvironment env(root / "runtime");
    InstanceLock lock("kivor-test");
    EXPECT_EQ(lock.Acquire(), LockResult::failed);
    EXPECT_NE(lock.ErrorText().find(root / "runtime"), std::string::npos) << lock.ErrorText();
}

}  // namespace
}  // namespace kivor
