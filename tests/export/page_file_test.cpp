// A page streamed in pieces against every kind of old page: the file ends
// up with the new bytes, is left alone when they are the same, and no
// temporary file stays.
#include "export/page_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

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
