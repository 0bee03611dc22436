// The export's pages against a power cut: through a file system that logs
// every call, no page takes its name before its bytes were flushed to the
// disk, and a run reports its end (done or cancelled) only after the export
// folder, with the names, was flushed too. The flushes come in batches, not
// one per page.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "export_fixture.h"
#include "platform/cp932.h"
#include "support/file_faults.h"

namespace kivor::test {
namespace {

// A message-box service that notes where in the file log each box came.
class LoggedBoxes : public MessageBoxService {
  public:
    MbAnswer Show(const std::string&, const std::string& caption, MbButtons, MbIcon) override {
        shownAt.push_back(FileLog().size());
        captions.push_back(caption);
        return MbAnswer::ok;
    }
    std::vector<std::size_t> shownAt;
    std::vector<std::string> captions;
};

bool InFolder(const std::string& path, const std::string& folder) {
    return std::filesystem::path(path).parent_path() == std::filesystem::path(folder);
}

// Checks the log of a run into `out` whose last box came at `boxAt`; gives
// the pages named.
std::size_t CheckNamesFollowFlushes(const std::vector<FileEvent>& log, const std::string& out,
                                    std::size_t boxAt) {
    std::size_t named = 0, flushes = 0, lastName = 0;
    for (std::size_t i = 0; i < log.size(); ++i) {
        const FileEvent& e = log[i];
        if (e.kind == FileEvent::sync || e.kind == FileEvent::syncFileSystem) ++flushes;
        if ((e.kind != FileEvent::rename && e.kind != FileEvent::link) || !InFolder(e.path, out))
            continue;
        ++named;
        lastName = i;
        // The file that takes the name: its last write, then a flush of it.
        std::size_t lastWrite = i;
        for (std::size_t j = i; j-- > 0;)
            if (log[j].kind == FileEvent::write && log[j].path == e.from) {
                lastWrite = j;
                break;
            }
        EXPECT_LT(lastWrite, i) << e.path << " named without being written";
        bool flushed = false;
        for (std::size_t j = lastWrite + 1; j < i && !flushed; ++j)
            flushed = log[j].kind == FileEvent::syncFileSystem ||
                      (log[j].kind == FileEvent::sync && log[j].path == e.from);
        EXPECT_TRUE(flushed) << e.path << " named before its bytes were flushed";
    }
    std::size_t folderFlushed = 0;
    for (std::size_t i = lastName + 1; i < boxAt && i < log.size(); ++i)
        if (log[i].kind == FileEvent::syncFolder && InFolder(log[i].path, out)) folderFlushed = i;
    EXPECT_GT(folderFlushed, lastName) << "the end was reported before the folder was flushed";
    // One flush for each batch of up to 256 pages, not one per page.
    EXPECT_LE(flushes, named / 256 + 1);
    return named;
}

void WriteDays(const std::string& folder, const char* text) {
    for (int month = 1; month <= 10; ++month)
        for (int day = 1; day <= 30; ++day) {
            char name[16];
            std::snprintf(name, sizeof name, "2004%02d%02d.kv1", month, day);
            WriteFileBytes(folder + name, std::string(text) + name);
        }
}

TEST(DurablePages, noPageIsNamedBeforeItsBytesAreOnTheDiskNorTheEndToldBeforeItsName) {
    struct Case {
        const char* name;
        int layout;
        bool modern;
        bool overOldPages;        // a run before, then entries changed
        std::size_t cancelAfter;  // days; 0: the run ends
        const char* caption;      // UTF-8
    } cases[] = {
        {"one page", 1, false, false, 0, "成功"},
        {"day pages", 2, false, false, 0, "成功"},
        {"month pages", 3, false, false, 0, "成功"},
        {"today's web", 2, true, false, 0, "成功"},
        {"day pages over changed ones", 2, false, true, 0, "成功"},
        {"cancelled", 2, false, false, 280, "中止"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportFixture f;
        WriteDays(f.dir.Path(), "old ");
        f.BuildTree();
        ExportInputs inputs = f.Inputs(c.layout);
        inputs.modern = c.modern;
        if (c.overOldPages) {
            ASSERT_EQ(RunExport(f.settings, f.tree, inputs, f.boxes), ExportResult::succeeded);
            WriteDays(f.dir.Path(), "changed, longer ");
        }
        LoggedBoxes boxes;
        const ExportProgressFn stopAt = [&](std::size_t done, std::size_t) {
            return c.cancelAfter == 0 || done < c.cancelAfter;
        };
        StartFileLog();
        RunExport(f.settings, f.tree, inputs, boxes, stopAt);
        const std::vector<FileEvent> log = FileLog();
        ClearFileFaults();
        ASSERT_EQ(boxes.captions.size(), 1u);
        EXPECT_EQ(boxes.captions[0], Sjis(c.caption));
        const std::size_t named = CheckNamesFollowFlushes(log, f.out, boxes.shownAt[0]);
        EXPECT_GE(named, c.layout == 1 && !c.modern ? 1u : 10u);
    }
}

}  // namespace
}  // namespace kivor::test
