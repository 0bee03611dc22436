// Loading and saving the settings: kivor.ini, header.txt and footer.txt.
#include <cerrno>

#include "platform/cp932.h"
#include "platform/file.h"
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "settings/settings_keys.h"
#include "settings/settings_texts.h"

namespace kivor {

namespace {

const std::string kSection = "ini";

// Reads a text file in blocks of 100 bytes; each block contributes its bytes
// up to its first NUL. Records whether the file was read whole.
std::string ReadTextFile(const std::string& path, TextFileOrigin& origin) {
    std::string text;
    origin.readWhole = true;
    try {
        File file(path, File::modeRead);
        char block[100];
        while (std::size_t n = file.Read(block, sizeof block)) {
            std::size_t len = 0;
            while (len < n && block[len] != '\0') ++len;
            if (len < n) origin.readWhole = false;  // NUL bytes the text cannot hold
            text.append(block, len);
        }
        file.Close();
    } catch (const FileException& e) {
        // A missing file is an empty text; any other failure leaves the file
        // unread, and it must not be replaced by what little was read.
        if (e.m_lOsError != ENOENT) origin.readWhole = false;
    }
    origin.textAsLoaded = text;
    return text;
}

// Writes a header or footer text file unless it could not be read at start
// and its text is unchanged. 0 or errno.
int WriteTextFile(const std::string& path, const std::string& text, const TextFileOrigin& origin) {
    if (!origin.readWhole && text == origin.textAsLoaded) return 0;
    return ReplaceFileAtomically(path, text);
}

std::string FlagText(int32_t value) {
    return value == 1 ? "1" : "0";
}

int32_t LoadNumber(const IniFile& ini, const SettingsKey& key) {
    const int32_t value =
        key.form == KeyForm::flag
            ? ini.GetInt(kSection, key.name, key.defaultNumber)
            : AtoiLike(
                  ini.GetString(kSection, key.name, std::to_string(key.defaultNumber), key.buffer));
    return value >= key.low && value <= key.high ? value : key.defaultNumber;
}

// The key's value as kivor.ini holds it.
std::string SavedText(const Settings& s, const SettingsKey& key) {
    switch (key.form) {
        case KeyForm::flag:
        case KeyForm::flagNumber:
            return FlagText(s.*key.number);
        case KeyForm::number:
            return std::to_string(s.*key.number);
        case KeyForm::text:
            break;
    }
    return CutToRoom(s.*key.text, key.room);
}

// Whether a key written only once chosen is to be written.
bool Chosen(const Settings& s, const SettingsKey& key, const IniFile& ini) {
    if (key.write == KeyWrite::always) return true;
    const bool isDefault = key.text ? s.*key.text == key.defaultText(s.ProgramFolder)
                                    : s.*key.number == key.defaultNumber;
    return !isDefault || ini.GetString(kSection, key.name, "\x01", 8) != "\x01";
}

}  // namespace

Settings DefaultSettings(const std::string& programFolderCp932) {
    Settings s;
    s.ProgramFolder = programFolderCp932;
    s.IniFilePath = programFolderCp932 + "kivor.ini";
    for (const SettingsKey& key : SettingsKeys()) {
        if (key.text)
            s.*key.text = key.defaultText(programFolderCp932);
        else
            s.*key.number = key.defaultNumber;
    }
    return s;
}

void LoadSettings(Settings& s, const std::string& programFolderCp932) {
    s.ProgramFolder = programFolderCp932;
    s.IniFilePath = programFolderCp932 + "kivor.ini";

    const IniFile ini = IniFile::Load(s.IniFilePath);
    for (const SettingsKey& key : SettingsKeys()) {
        if (key.text)
            s.*key.text = ini.GetString(kSection, key.name, key.defaultText(programFolderCp932),
                                        key.room + 1);
        else
            s.*key.number = LoadNumber(ini, key);
    }

    s.HeaderText = ReadTextFile(s.ProgramFolder + "header.txt", s.headerOrigin);
    s.FooterText = ReadTextFile(s.ProgramFolder + "footer.txt", s.footerOrigin);
}

SettingsSaveResult WriteSettings(const Settings& s) {
    SettingsSaveResult result;
    int loadError = 0;
    IniFile ini = IniFile::Load(s.IniFilePath, &loadError);
    for (const SettingsKey& key : SettingsKeys())
        if (Chosen(s, key, ini)) ini.WriteString(kSection, key.name, SavedText(s, key));

    // The text files; the first failure ends this step.
    const struct {
        const char* name;
        const std::string& text;
        const TextFileOrigin& origin;
    } files[] = {{"header.txt", s.HeaderText, s.headerOrigin},
                 {"footer.txt", s.FooterText, s.footerOrigin}};
    for (const auto& f : files) {
        const std::string path = s.ProgramFolder + f.name;
        if (int err = WriteTextFile(path, f.text, f.origin)) {
            result.textFileError = err;
            result.textFilePath = path;
            break;
        }
    }

    // A settings file that exists but could not be read is left alone:
    // rewriting it would drop the lines this program does not know.
    if (loadError != 0 && loadError != ENOENT)
        result.iniUnread = loadError;
    else
        result.iniError = ini.Save(s.IniFilePath);
    return result;
}

void ReportSettingsSave(const Settings& s, const SettingsSaveResult& result,
                        MessageBoxService& boxes) {
    if (result.textFileError) {
        ShowLastError(boxes, result.textFileError);
        AppMessageBox(boxes, kTextFileOpenFailed098() + result.textFilePath);
    }
    if (result.iniError) {
        ShowLastError(boxes, result.iniError);
        AppMessageBox(boxes, kSettingsSaveFailed() + s.IniFilePath);
    }
}

SettingsSaveResult SaveSettings(const Settings& s, MessageBoxService& boxes) {
    const SettingsSaveResult result = WriteSettings(s);
    ReportSettingsSave(s, result, boxes);
    return result;
}

}  // namespace kivor
