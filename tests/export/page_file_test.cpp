// A page streamed in pieces against every kind of old page: the file ends
// up with the new bytes, is left alone when they are the same, and no
// temporary file stays.
#include "export/page_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "export_fixture.h"
#include "platform/file.h"
#include "support/file_faults.h"

namespace kivor::test {
namespace {

std::string Pattern(std::size_t size, char seed) {
    std::string bytes(size, ' ');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i % 23);
    return bytes;
}

// Writes `page` through a PageFile in pieces of `piece` bytes, streaming as
// a long layout does.
void WritePage(const std::string& path, const std::string& page, std::size_t piece,
               PageCounts& counts) {
    PageFile file(&counts);
    file.Create(path);
    for (std::size_t at = 0; at < page.size(); at += piece) {
        file.Bytes().append(page, at, piece);
        file.StreamIfLarge();
    }
    file.Close();
}

TEST(PageFileTest, newBytesReplaceAnyOldPageAndSameBytesLeaveItAlone) {
    const std::size_t big = PageFile::kStreamChunk * 2 + 12345;
    const std::string page = Pattern(big, 'a');
    std::string changedLate = page;
    changedLate[PageFile::kStreamChunk + 777] ^= 1;
    std::string changedEarly = page;
    changedEarly[3] ^= 1;
    struct Case {
        const char* name;
        std::optional<std::string> old;  // nullopt: no old page
        bool unchanged;
    } cases[] = {
        {"no old page", std::nullopt, false},
        {"same bytes", page, true},
        {"differs after a chunk", changedLate, false},
        {"differs at the start", changedEarly, false},
        {"old is a prefix", page.substr(0, PageFile::kStreamChunk + 5), false},
        {"old is longer", page + "tail", false},
        {"old is empty", std::string(), false},
    };
    for (std::size_t piece : {std::size_t{4096}, std::size_t{300000}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " piece " + std::to_string(piece));
            TempDir dir;
            const std::string path = dir / "index.html";
            if (c.old) WriteFileBytes(path, *c.old);
            PageCounts counts;
            WritePage(path, page, piece, counts);
            EXPECT_TRUE(ReadFileBytes(path) == page);
            EXPECT_EQ(counts.unchanged, c.unchanged ? 1u : 0u);
            EXPECT_EQ(counts.written, c.unchanged ? 0u : 1u);
            EXPECT_EQ(FilesIn(dir.Path()).size(), 1u);  // no temporary file
        }
    }
}

TEST(PageFileTest, aReplacedPageKeepsItsPermissions) {
    TempDir dir;
    const std::string path = dir / "20040514.html";
    WriteFileBytes(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    PageCounts counts;
    WritePage(path, "new", 4096, counts);
    EXPECT_EQ(ReadFileBytes(path), "new");
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Whether the folder's file system holds files without a name.
bool HoldsUnnamedFiles(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::size_t NamesIn(const std::string& folder) {
    std::size_t names = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++names;
    return names;
}

// A new page short enough to be held whole has a name only once it is whole:
// a failure leaves nothing, and a link that took its name meanwhile is
// replaced, not followed.
TEST(PageFileTest, aShortNewPageAppearsOnlyWhole) {
    struct Case {
        const char* name;
        std::optional<FaultOp> fault;  // fails the page with ENOSPC
        bool linkAppearsMeanwhile;
    } cases[] = {
        {"written", std::nullopt, false},
        {"its name taken by a link meanwhile", std::nullopt, true},
        {"disk full while writing", FaultOp::write, false},
        {"the name cannot be given", FaultOp::rename, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir, elsewhere;
        const std::string path = dir / "20040514.html";
        const std::string target = elsewhere / "target";
        WriteFileBytes(target, "not a page");
        const FolderNames before = TidyExportFolder(dir.Path());
        PageCounts counts;
        PageFile page(&counts, &before);
        page.Create(path);
        page.Bytes() = "<html>day</html>";
        if (c.linkAppearsMeanwhile) {
            ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
        }
        if (c.fault) InjectFileFault(*c.fault, "20040514.html", ENOSPC);
        try {
            page.Close();
            EXPECT_FALSE(c.fault) << "no failure";
        } catch (const FileException& e) {
            EXPECT_TRUE(c.fault);
            EXPECT_EQ(e.m_strFileName, path);
            EXPECT_EQ(e.m_lOsError, ENOSPC);
        }
        ClearFileFaults();
        EXPECT_EQ(ReadFileBytes(target), "not a page");
        if (c.fault) {
            EXPECT_EQ(NamesIn(dir.Path()), 0u);
            EXPECT_EQ(counts.written, 0u);
        } else {
            EXPECT_EQ(std::filesystem::symlink_status(path).type(),
                      std::filesystem::file_type::regular);
            EXPECT_EQ(ReadFileBytes(path), "<html>day</html>");
            EXPECT_EQ(NamesIn(dir.Path()), 1u);
            EXPECT_EQ(counts.written, 1u);
        }
    }
}

// Where the file system can, such a page never goes through a temporary
// name: a folder full of pages is not a folder of renames.
TEST(PageFileTest, aShortNewPageNeedsNoTemporaryName) {
    TempDir dir;
    if (!HoldsUnnamedFiles(dir.Path())) GTEST_SKIP() << "no unnamed files here";
    const FolderNames before = TidyExportFolder(dir.Path());
    InjectFileFault(FaultOp::openWrite, std::string(kPageTempMark), EACCES);
    PageCounts counts;
    PageFile page(&counts, &before);
    page.Create(dir / "index.html");
    page.Bytes() = "short";
    EXPECT_NO_THROW(page.Close());
    ClearFileFaults();
    EXPECT_EQ(ReadFileBytes(dir / "index.html"), "short");
}

TEST(PageFileTest, failedOrDroppedPageKeepsTheOldOne) {
    const std::string page = Pattern(PageFile::kStreamChunk * 2, 'a');
    TempDir dir;
    const std::string path = dir / "index.html";
    WriteFileBytes(path, "old page");
    PageCounts counts;
    {
        PageFile dropped(&counts);
        dropped.Create(path);
        dropped.Bytes() = page;
        dropped.StreamIfLarge();  // a temporary file now holds part of it
        EXPECT_EQ(FilesIn(dir.Path()).size(), 2u);
    }  // dropped unfinished
    EXPECT_EQ(FilesIn(dir.Path()),
              (std::map<std::string, std::string>{{"index.html", "old page"}}));

    for (FaultOp op : {FaultOp::write, FaultOp::rename, FaultOp::openWrite}) {
        InjectFileFault(op, "index.html", ENOSPC, PageFile::kStreamChunk + 3);
        try {
            WritePage(path, page, 65536, counts);
            ADD_FAILURE() << "no failure";
        } catch (const FileException& e) {
            EXPECT_EQ(e.m_strFileName, path);
            EXPECT_EQ(e.m_lOsError, ENOSPC);
        }
        ClearFileFaults();
        EXPECT_EQ(FilesIn(dir.Path()),
                  (std::map<std::string, std::string>{{"index.html", "old page"}}));
    }
    EXPECT_EQ(counts.written + counts.unchanged, 0u);
}

}  // namespace
}  // namespace kivor::test
