#include "export/export_record.h"

#include <time.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>

#include "diary/entry_store.h"
#include "platform/file.h"
#include "platform/user_folders.h"
#include "settings/settings_keys.h"

namespace kivor {

namespace {

constexpr std::string_view kMagic = "kivor export record 1\n";

// An entry stamped this close to the run's start (or later) may still
// change without its stamp changing: the file system's clock moves in
// steps, two seconds on some.
constexpr std::int64_t kRecentNs = 2'000'000'000;

std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// A hash of the record's bytes, eight at a time: a record is checked on
// every run, and may hold a page for each of many thousand days.
std::uint64_t HashRecord(std::string_view bytes) {
    std::uint64_t h = Mix(bytes.size());
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + at, sizeof word);
        h = Mix(h ^ word);
    }
    for (; at < bytes.size(); ++at) h = Mix(h ^ static_cast<unsigned char>(bytes[at]));
    return h;
}

// One entry's part of the sum of the entries read: the sum does not depend
// on the order the pass read them in.
std::uint64_t EntryTerm(std::uint64_t key, const FileStamp& s) {
    std::uint64_t h = Mix(key);
    for (std::uint64_t part : {s.size, static_cast<std::uint64_t>(s.mtimeNs),
                               static_cast<std::uint64_t>(s.ctimeNs), s.inode, s.device})
        h = Mix(h ^ part);
    return h;
}

std::uint64_t KeyNumber(const EntryDate& date) {
    return static_cast<std::uint64_t>(date.year) * 10000 +
           static_cast<std::uint64_t>(date.month) * 100 + static_cast<std::uint64_t>(date.day);
}

void PutNumber(std::string& out, std::uint64_t value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.append(bytes, sizeof value);
}

void PutText(std::string& out, std::string_view text) {
    PutNumber(out, text.size());
    out += text;
}

// Reads what PutNumber and PutText wrote; false past the end.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}
    bool Number(std::uint64_t& value) {
        if (m_bytes.size() < sizeof value) return false;
        std::memcpy(&value, m_bytes.data(), sizeof value);
        m_bytes.remove_prefix(sizeof value);
        return true;
    }
    bool Text(std::string_view& text) {
        std::uint64_t size = 0;
        if (!Number(size) || m_bytes.size() < size) return false;
        text = m_bytes.substr(0, size);
        m_bytes.remove_prefix(size);
        return true;
    }
    bool AtEnd() const { return m_bytes.empty(); }

  private:
    std::string_view m_bytes;
};

}  // namespace

void RunStamps::NoteEntry(const std::string& dateKey, const FileStamp& stamp) {
    std::uint64_t key = 0;
    for (char c : dateKey) key = key * 10 + static_cast<std::uint64_t>(c - '0');
    m_entriesSum += EntryTerm(key, stamp);
    ++m_entriesRead;
    if (stamp.ctimeNs >= m_startNs - kRecentNs || stamp.mtimeNs >= m_startNs - kRecentNs)
        m_recentEntry = true;
}

void RunStamps::NotePage(const std::string& path, const FileStamp& stamp) {
    const std::size_t slash = path.find_last_of('/');
    m_pages.emplace_back(slash == std::string::npos ? path : path.substr(slash + 1), stamp);
}

std::uint64_t ExportSignature(const Settings& s, const std::string& title, int layout, bool modern,
                              const std::vector<EntryDate>& dates) {
    std::string all;
    all.reserve(4096 + dates.size() * 4);
    PutText(all, kMagic);
    PutText(all, KIVOR_VERSION_TEXT);
    PutText(all, KIVOR_HOMEPAGE_URL);
    PutText(all, title);
    PutNumber(all, static_cast<std::uint64_t>(layout));
    PutNumber(all, modern ? 1 : 0);
    for (const SettingsKey& key : SettingsKeys()) {
        if (key.number) PutNumber(all, static_cast<std::uint32_t>(s.*(key.number)));
        if (key.text) PutText(all, s.*(key.text));
    }
    PutText(all, s.HeaderText);
    PutText(all, s.FooterText);
    PutText(all, s.ProgramFolder);
    PutText(all, s.ExportHtmlPath);
    PutText(all, s.HtmlTopFileName);
    for (const EntryDate& d : dates) {
        const std::uint32_t packed = static_cast<std::uint32_t>(KeyNumber(d));
        all.append(reinterpret_cast<const char*>(&packed), sizeof packed);
    }
    return HashBytes(all);
}

std::int64_t WallClockNs() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

ExportRecord::ExportRecord(const Settings& settings)
    : m_exportFolder(RealFolderPath(settings.ExportHtmlPath)),
      m_diaryFolder(RealFolderPath(settings.ProgramFolder)) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx",
                  static_cast<unsigned long long>(HashBytes(m_exportFolder)));
    m_path = UserCacheFolder() + "/kivor/export/" + name;
}

bool ExportRecord::StillHolds(std::uint64_t signature, const std::vector<EntryDate>& dates,
                              std::size_t* pages) const {
    std::string bytes;
    FileStamp recordStamp;
    if (ReadNativeFile(m_path, bytes, recordStamp) != 0 || bytes.size() < sizeof(std::uint64_t))
        return false;
    std::uint64_t check = 0;
    std::memcpy(&check, bytes.data() + bytes.size() - sizeof check, sizeof check);
    const std::string_view body(bytes.data(), bytes.size() - sizeof check);
    Reader in(body);
    std::string_view magic, folder;
    std::uint64_t recordedSignature = 0, entriesSum = 0, entriesRead = 0, pageCount = 0;
    if (!in.Text(magic) || magic != kMagic || !in.Text(folder) || folder != m_exportFolder ||
        !in.Number(recordedSignature) || recordedSignature != signature || !in.Number(entriesSum) ||
        !in.Number(entriesRead) || entriesRead != dates.size() || !in.Number(pageCount))
        return false;

    // The pages first: a page changed by hand is the likelier difference.
    const FolderStamps exported(m_exportFolder);
    std::string name;
    for (std::uint64_t i = 0; i < pageCount; ++i) {
        std::string_view recordedName;
        FileStamp recorded;
        recorded.exists = true;
        std::uint64_t mtime = 0;
        if (!in.Text(recordedName) || !in.Number(recorded.size) || !in.Number(mtime) ||
            !in.Number(recorded.inode) || !in.Number(recorded.device))
            return false;
        recorded.mtimeNs = static_cast<std::int64_t>(mtime);
        name.assign(recordedName);
        if (!exported.Of(name.c_str(), false).SameMetadata(recorded)) return false;
    }
    if (!in.AtEnd()) return false;

    const FolderStamps diary(m_diaryFolder);
    std::uint64_t sum = 0;
    char entryName[32];
    for (const EntryDate& date : dates) {
        std::snprintf(entryName, sizeof entryName, "%04d%02d%02d.kv1", date.year, date.month,
                      date.day);
        const FileStamp stamp = diary.Of(entryName, true);
        if (!stamp.exists) return false;
        sum += EntryTerm(KeyNumber(date), stamp);
    }
    if (sum != entriesSum) return false;
    if (HashRecord(body) != check) return false;  // damaged, however well it read
    *pages = static_cast<std::size_t>(pageCount);
    return true;
}

void ExportRecord::Keep(std::uint64_t signature, const RunStamps& run) const {
    if (run.ReadARecentEntry()) {
        Forget();
        return;
    }
    std::string bytes;
    PutText(bytes, kMagic);
    PutText(bytes, m_exportFolder);
    PutNumber(bytes, signature);
    PutNumber(bytes, run.EntriesSum());
    PutNumber(bytes, run.EntriesRead());
    PutNumber(bytes, run.Pages().size());
    for (const auto& [nameCp932, stamp] : run.Pages()) {
        const std::optional<std::string> name = NativePath(nameCp932);
        if (!name) {
            Forget();
            return;
        }
        PutText(bytes, *name);
        PutNumber(bytes, stamp.size);
        PutNumber(bytes, static_cast<std::uint64_t>(stamp.mtimeNs));
        PutNumber(bytes, stamp.inode);
        PutNumber(bytes, stamp.device);
    }
    PutNumber(bytes, HashRecord(bytes));

    if (MakeNativeFolders(std::filesystem::path(m_path).parent_path().string(), 0700) != 0 ||
        ReplaceNativeCacheFile(m_path, bytes) != 0)
        Forget();
}

void ExportRecord::Forget() const {
    std::error_code ec;
    std::filesystem::remove(m_path, ec);
}

}  // namespace kivor
