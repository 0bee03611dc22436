// The recovery journal: text typed in the editor and not yet saved, kept on
// disk so that a crash, a kill or a power cut does not take it. One file per
// modified day in the user's state folder (never in the diary folder, which a
// sync tool may share):
//
//   $XDG_STATE_HOME/kivor/recovery/<hash of the diary folder's real path>/
//       20040514.recovery
//
// A file is one header line of its own, then the day's text exactly as the
// entry file would hold it (CP932, CR LF):
//
//   kivor-recovery 1 day=20040514 base=1,120,1700000000123456789,4711,
//   00f1e2d3c4b5a697 text=42,0123456789abcdef folder=/home/u/diary/
//
// (one line, broken here to fit)
//
// base: the entry file the text was typed on (exists, size, modification
// time in nanoseconds, inode, hash of its bytes); text: the length and hash
// of the text that follows, so a damaged file is never taken for a whole
// one; folder: the diary folder's real path, '%' and control bytes written
// as %XX. Every write is atomic and durable (temporary file, fsync, rename,
// fsync of the folder).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_stamp.h"

namespace kivor {

struct RecoveredText {
    std::string folder;  // the diary folder's real path (the file system's spelling)
    std::string key;     // the day's DateKey
    FileStamp base;      // the entry file the text was typed on
    std::string bytes;   // the text as the entry file would hold it
};

// The header line and the text, as a journal file holds them.
std::string FormatRecoveryFile(const RecoveredText& text);
// The journal file's contents; nullopt when they are not a whole journal
// (a damaged header, a text of another length or hash).
std::optional<RecoveredText> ParseRecoveryFile(std::string_view contents);

class RecoveryJournal {
  public:
    // diaryFolderCp932: ProgramFolder.
    explicit RecoveryJournal(const std::string& diaryFolderCp932);

    // The folder of this diary's journals (ends in '/').
    const std::string& Folder() const { return m_folder; }
    // The diary folder's real path, as the journals name it.
    const std::string& DiaryFolder() const { return m_diaryFolder; }
    std::string PathOf(const std::string& key) const;

    // Writes the day's journal (creating the folders, readable by the user
    // only). 0 or errno.
    int Write(const std::string& key, const FileStamp& base, std::string_view bytes) const;
    // Reads the day's journal; nullopt when there is none or it is not whole
    // (*error: errno, or EBADMSG for a damaged file).
    std::optional<RecoveredText> Read(const std::string& key, int* error = nullptr) const;
    // Removes the day's journal; 0 also when there was none, else errno.
    int Remove(const std::string& key) const;

    struct Listing {
        std::vector<RecoveredText> texts;  // whole journals of this diary, by day
        std::vector<std::string> damaged;  // paths of journal files that are not whole
    };
    // Every journal of this diary folder, oldest day first. Files of another
    // folder (a hash shared by two folders) are left out.
    Listing List() const;

    // Removes the temporary files that a journal write killed half-way left
    // behind. Gives how many went.
    int RemoveStaleTemporaryFiles() const;

  private:
    std::string m_diaryFolder;
    std::string m_folder;
};

}  // namespace kivor
