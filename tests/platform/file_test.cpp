/*
 * Tests File, ReadWholeFile, ReplaceFileAtomically, MakeFolder and ListDirectory, each in a fresh
 * temporary folder. Failures are mostly made with InjectFileFault, which fails one operation on a
 * file name, can first let a given number of bytes through, and stays active until
 * ClearFileFaults. The tests check the cause, OS error and file name that FileException carries.
 * They check partial writes. They also check that every failed atomic replacement leaves the old
 * bytes and no stray file, and that a failed folder flush is reported separately from whether the
 * rename happened.
 */
#include "platform/file.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/dir_listing.h"
#include "support/file_faults.h"
#include "support/temp_dir.h"

namespace kivor {
namespace {

using test::FileExists;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

class FileTest : public ::testing::Test {
  protected:
    // This runs even when an assertion ends a test early, so an injected fault can never leak into
    // the next test.
    void TearDown() override { ClearFileFaults(); }
    TempDir dir;
};

TEST_F(FileTest, createTruncatesAndReadsBack) {
    // The old text is longer than "new", so reading back exactly "new" shows that modeCreate
    // truncated the file instead of overwriting its start.
    WriteFileBytes(dir / "a.txt", "a longer old text");
    {
        File f(dir / "a.txt", File::modeCreate | File::modeWrite);
        f.Write("new");
        f.Close();
    }
    EXPECT_EQ(ReadFileBytes(dir / "a.txt"), "new");
    EXPECT_EQ(ReadWholeFile(dir / "a.txt"), "new");
}

TEST_F(FileTest, openFailuresCarryCauseCodeAndName) {
    try {
        File f(dir / "missing.txt", File::modeRead);
        // This is reached only if opening a missing file for reading did not throw.
        FAIL();
    } catch (const FileException& e) {
        EXPECT_EQ(e.m_cause, FileCause::fileNotFound);
        EXPECT_EQ(e.m_lOsError, ENOENT);
        EXPECT_EQ(e.m_strFileName, dir / "missing.txt");
    }
    try {
        // When creating a file, a missing parent folder is reported as badPath, not fileNotFound.
        File f(dir / "no-such-folder/page.html", File::modeCreate | File::modeWrite);
        FAIL();
    } catch (const FileException& e) {
        EXPECT_EQ(e.m_cause, FileCause::badPath);
    }
    // ReadWholeFile does not throw: it fails with a false result and hands the errno back through
    // the pointer.
    int err = 0;
    EXPECT_FALSE(ReadWholeFile(dir / "missing.txt", &err));
    EXPECT_EQ(err, ENOENT);
}

TEST_F(FileTest, injectedFaultsFailTheNamedOperation) {
    WriteFileBytes(dir / "page.html", "x");
    // The open fails before anything is truncated, so the existing "x" survives.
    InjectFileFault(FaultOp::openWrite, "page.html", EACCES);
    EXPECT_THROW(File(dir / "page.html", File::modeCreate | File::modeWrite), FileException);
    EXPECT_EQ(ReadFileBytes(dir / "page.html"), "x");
    ClearFileFaults();

    // Four bytes pass before ENOSPC: "ab" uses two, so "cdef" writes "cd" and then throws, leaving
    // "abcd".
    InjectFileFault(FaultOp::write, "page.html", ENOSPC, 4);
    File f(dir / "page.html", File::modeCreate | File::modeWrite);
    f.Write("ab");
    try {
        f.Write("cdef");
        FAIL();
    } catch (const FileException& e) {
        EXPECT_EQ(e.m_cause, FileCause::diskFull);
    }
    // Close after the failed write keeps the bytes that did reach the file.
    f.Close();
    EXPECT_EQ(ReadFileBytes(dir / "page.html"), "abcd");  // the disk filled up half-way
}

TEST_F(FileTest, atomicReplacementKeepsTheOldFileWholeOnAnyFailure) {
    const std::string old = "the old entry\r\n";
    struct Case {
        FaultOp op;
        int error;
        std::size_t bytesAllowed;
    } cases[] = {
        {FaultOp::write, ENOSPC, 5},  // disk full half-way
        {FaultOp::write, EIO, 0},     // failed write
        {FaultOp::rename, EXDEV, 0},  // the last step
        {FaultOp::openWrite, EACCES, 0},
    };
    for (const Case& c : cases) {
        WriteFileBytes(dir / "20040514.kv1", old);
        InjectFileFault(c.op, "20040514.kv1", c.error, c.bytesAllowed);
        // The injected errno comes back unchanged; success returns 0, as the final step below
        // shows.
        EXPECT_EQ(ReplaceFileAtomically(dir / "20040514.kv1", "a much longer new entry"), c.error);
        ClearFileFaults();
        EXPECT_EQ(ReadFileBytes(dir / "20040514.kv1"), old);
        // Only the original entry is left, so any temporary file from the failed attempt was
        // removed.
        EXPECT_EQ(ListDirectory(dir.Path()).size(), 1u) << "no temporary file is left";
    }
    // Empty content is a valid replacement, not a failure.
    EXPECT_EQ(ReplaceFileAtomically(dir / "20040514.kv1", ""), 0);
    EXPECT_EQ(ReadFileBytes(dir / "20040514.kv1"), "");
}

TEST_F(FileTest, atomicReplacementReportsAFolderThatCouldNotBeFlushed) {
    // After the rename the file holds the new bytes, but until its folder
    // reached the disk a power cut may bring the old one back: the write is
    // not reported as done.
    WriteFileBytes(dir / "kivor.ini", "old");
    InjectFileFault(FaultOp::syncFolder, "kivor.ini", EIO);
    // The replaced flag reports the rename separately from the error: here the rename happened, so
    // the new bytes are visible even though EIO is returned.
    bool replaced = false;
    EXPECT_EQ(ReplaceFileAtomically(dir / "kivor.ini", "new", &replaced), EIO);
    EXPECT_TRUE(replaced);
    EXPECT_EQ(ReadFileBytes(dir / "kivor.ini"), "new");
    ClearFileFaults();
    // A failed flush of the file's own data stops the process before the rename, so replaced stays
    // false and "new" is kept.
    InjectFileFault(FaultOp::sync, "kivor.ini", EIO);
    EXPECT_EQ(ReplaceFileAtomically(dir / "kivor.ini", "newer", &replaced), EIO);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(ReadFileBytes(dir / "kivor.ini"), "new");
    EXPECT_EQ(ListDirectory(dir.Path()).size(), 1u);
}

TEST_F(FileTest, atomicReplacementFailsInAMissingFolder) {
    EXPECT_EQ(ReplaceFileAtomically(dir / "gone/kivor.ini", "x"), ENOENT);
}

TEST_F(FileTest, listsFilesAndFolders) {
    WriteFileBytes(dir / "a.kv1", "");
    // The name looks like a day file, so the isDirectory check below must come from the entry's
    // type, not its name.
    ASSERT_EQ(MakeFolder(dir / "sub.kv1"), 0);
    // Only one level is made: a missing parent gives ENOENT.
    EXPECT_EQ(MakeFolder(dir / "x/y"), ENOENT);
    // Starting at -1 shows that a successful listing sets err to 0.
    int err = -1;
    auto entries = ListDirectory(dir.Path(), &err);
    EXPECT_EQ(err, 0);
    ASSERT_EQ(entries.size(), 2u);
    for (const DirEntry& e : entries) EXPECT_EQ(e.isDirectory, e.name == "sub.kv1");
    ListDirectory(dir / "missing", &err);
    EXPECT_EQ(err, ENOENT);
}

}  // namespace
}  // namespace kivor
