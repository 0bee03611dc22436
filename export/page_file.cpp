#include "export/page_file.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>

#include "export/export_record.h"
#include "export/page_batch.h"

namespace kivor {

namespace {

// The page's name, after the last '/'.
std::string NameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsRegularFile(const std::string& pathCp932) {
    const std::optional<std::string> native = NativePath(pathCp932);
    if (!native) return false;
    std::error_code ec;
    return std::filesystem::symlink_status(*native, ec).type() ==
           std::filesystem::file_type::regular;
}

}  // namespace

bool FolderNames::MayHold(const std::string& nameCp932) const {
    if (!m_listed) return true;
    for (char c : nameCp932)
        if (static_cast<unsigned char>(c) >= 0x80) return true;  // its file system name differs
    return m_names.count(nameCp932) != 0;
}

FolderNames TidyExportFolder(const std::string& exportFolderCp932) {
    const std::optional<std::string> native = NativePath(exportFolderCp932);
    if (!native) return FolderNames();
    std::unordered_set<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(*native, ec);
    if (ec) return FolderNames();
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) return FolderNames();
        std::string name = it->path().filename().string();
        const std::size_t mark = name.rfind(kPageTempMark);
        std::error_code statError;
        if (name.size() >= 2 && name[0] == '.' && mark != std::string::npos &&
            name.size() == mark + kPageTempMark.size() + 6 &&
            it->symlink_status(statError).type() == std::filesystem::file_type::regular &&
            std::filesystem::remove(it->path(), statError))
            continue;
        names.insert(std::move(name));
    }
    return FolderNames(std::move(names));
}

void PageFile::Create(const std::string& path) {
    Discard();
    m_path = path;
    m_open = true;
    m_matched = 0;
    // Only a regular file is compared; anything else at the path is replaced.
    m_comparing = false;
    if ((!m_before || m_before->MayHold(NameOf(path))) && IsRegularFile(path)) {
        try {
            m_old.Open(path, File::modeRead);
            m_comparing = true;
        } catch (const FileException&) {
            // An old page that cannot be read is replaced.
        }
    }
}

void PageFile::HandOver() {
    if (m_bytes.empty()) return;
    Consume(m_bytes);
    m_bytes.clear();
}

bool PageFile::OldPageContinuesWith(std::string_view bytes) {
    m_oldChunk.resize(bytes.size());
    const std::size_t n = m_old.ReadUpTo(m_oldChunk.data(), bytes.size());
    return n == bytes.size() && std::string_view(m_oldChunk) == bytes;
}

void PageFile::Consume(std::string_view bytes) {
    try {
        if (m_comparing) {
            if (OldPageContinuesWith(bytes)) {
                m_matched += bytes.size();
                return;
            }
            BeginTemp();
        } else if (!m_temp.IsOpen()) {
            BeginTemp();
        }
        m_temp.Write(bytes);
    } catch (const FileException& e) {
        FailWith(e);
    }
}

// Begins the temporary file beside the page and copies into it the part of
// the old page that the new one has matched so far.
void PageFile::BeginTemp() {
    const std::uint64_t matched = m_matched;
    const bool hadOld = m_old.IsOpen();
    m_comparing = false;
    if (hadOld) m_old.Close();
    for (int attempt = 0;; ++attempt) {
        m_tempPath = PageTempPath(m_path);
        try {
            m_temp.Open(m_tempPath, File::modeCreateNew | File::modeWrite);
            KeepPermissions(m_path, m_tempPath);
            break;
        } catch (const FileException& e) {
            m_tempPath.clear();
            if (e.m_lOsError != EEXIST || attempt == 100) throw;
        }
    }
    if (matched == 0) return;
    File old(m_path, File::modeRead);
    m_oldChunk.resize(static_cast<std::size_t>(std::min<std::uint64_t>(matched, kStreamChunk)));
    for (std::uint64_t left = matched; left > 0;) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(left, kStreamChunk));
        if (old.ReadUpTo(m_oldChunk.data(), want) != want)
            throw FileException(FileCause::generic, EIO, m_path);  // the old page shrank meanwhile
        m_temp.Write(m_oldChunk.data(), want);
        left -= want;
    }
}

// A new page held whole in memory is written without a name and takes its
// name once complete: no temporary name to make and rename. False when the
// file system cannot hold such files: the page then goes the usual way.
bool PageFile::WrittenWithoutName() {
    try {
        if (!m_temp.OpenUnnamedFor(m_path)) return false;
        m_temp.Write(m_bytes);
        m_bytes.clear();
        Complete(std::string());
    } catch (const FileException& e) {
        FailWith(e);
    }
    return true;
}

// Hands the whole new page in m_temp (at tempPath, or without a name) to be
// named once durable: to the run's batch, or to a batch of its own.
void PageFile::Complete(std::string tempPath) {
    if (Noting()) Note(m_temp.StampNow());
    m_tempPath.clear();  // the batch removes it if it is never named
    if (m_counts && m_counts->batch) {
        m_counts->batch->Add(std::move(m_temp), std::move(tempPath), m_path);
        return;
    }
    PageBatch alone(1);
    alone.Add(std::move(m_temp), std::move(tempPath), m_path);
    alone.Finish();
}

void PageFile::Close() {
    if (!m_open) return;
    if (!m_comparing && !m_temp.IsOpen() && WrittenWithoutName()) {
        m_open = false;
        if (m_counts) ++m_counts->written;
        return;
    }
    HandOver();
    try {
        if (m_comparing) {
            char extra;
            if (m_old.ReadUpTo(&extra, 1) == 0) {         // the same bytes: leave the page alone
                if (Noting()) Note(m_old.StampAtOpen());  // only read since
                m_old.Close();
                m_comparing = false;
                m_open = false;
                if (m_counts) ++m_counts->unchanged;
                return;
            }
            BeginTemp();  // the old page was longer
        } else if (!m_temp.IsOpen()) {
            BeginTemp();  // a new page, or an empty one over anything else
        }
        Complete(m_tempPath);
    } catch (const FileException& e) {
        FailWith(e);
    }
    m_open = false;
    if (m_counts) ++m_counts->written;
}

// Whether the run keeps a record of its pages.
bool PageFile::Noting() const {
    return m_counts && m_counts->stamps;
}

// Tells the run's record the stamp of the file that has, or is about to
// have, the page's name.
void PageFile::Note(const FileStamp& stamp) {
    m_counts->stamps->NotePage(m_path, stamp);
}

void PageFile::FailWith(const FileException& e) {
    const FileException failure(e.m_cause, e.m_lOsError, m_path);
    Discard();
    throw failure;
}

void PageFile::Discard() {
    m_open = false;
    m_comparing = false;
    m_bytes.clear();
    try {
        m_old.Close();
    } catch (const FileException&) {
    }
    try {
        m_temp.Close();
    } catch (const FileException&) {
    }
    if (!m_tempPath.empty()) {
        RemoveFile(m_tempPath);
        m_tempPath.clear();
    }
}

}  // namespace kivor
