#include "app/reading_folder.h"

#include <sys/stat.h>

#include <cstdio>

#include "platform/cp932.h"
#include "platform/diary_folder.h"
#include "platform/platform_texts.h"

namespace kivor {

std::optional<std::string> ReadingDiaryFolder(const CommandLine& line) {
    struct stat st;
    if (line.folder && (::stat(line.folder->c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
        std::fprintf(stderr, "kivor: the diary folder %s does not exist\n", line.folder->c_str());
        return std::nullopt;
    }
    const DiaryFolderResult folder = ResolveDiaryFolder(line.folder, RunningProgramPath());
    if (!folder.ok) {
        std::fprintf(stderr, "kivor: %s\n", Cp932ToUtf8Lossy(kBadProgramNameMessage()).c_str());
        return std::nullopt;
    }
    return folder.folderCp932;
}

}  // namespace kivor
