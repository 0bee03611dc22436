// The key table drives loading, saving and the defaults: every key goes out
// and comes back, and a value a key may not take loads as its default.
#include "settings/settings_keys.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <limits>

#include "platform/cp932.h"
#include "platform/file.h"
#include "platform/recording_message_box.h"
#include "settings/settings.h"
#include "support/file_faults.h"
#include "support/temp_dir.h"

namespace kivor {
namespace {

using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

class SettingsKeysTest : public ::testing::Test {
  protected:
    void TearDown() override { ClearFileFaults(); }
    Settings Load() {
        Settings s;
        LoadSettings(s, dir.Path());
        return s;
    }
    bool HasRange(const SettingsKey& key) {
        return key.low != std::numeric_limits<int32_t>::min() ||
               key.high != std::numeric_limits<int32_t>::max();
    }
    // A value the key may take, other than its default, that its reader
    // reads whole (at most seven characters).
    int32_t OtherValue(const SettingsKey& key) {
        if (key.form == KeyForm::flag || key.form == KeyForm::flagNumber)
            return key.defaultNumber == 1 ? 0 : 1;
        const int32_t v = HasRange(key) ? key.low + (key.high - key.low) / 3 : -123456;
        return v == key.defaultNumber ? v + 1 : v;
    }
    TempDir dir;
    RecordingMessageBox boxes;
};

TEST_F(SettingsKeysTest, everyKeyRoundTripsAndTheOthersKeepTheirDefaults) {
    const Settings defaults = DefaultSettings(dir.Path());
    for (const SettingsKey& key : SettingsKeys()) {
        SCOPED_TRACE(key.name);
        std::remove((dir / "kivor.ini").c_str());
        Settings s = Load();
        std::string written;
        if (key.text) {
            // Whole characters up to the room: a double-byte character that
            // would cross it is left out.
            s.*key.text = std::string(key.room - 1, 'a') + Sjis("日");
            written = std::string(key.room - 1, 'a');
        } else {
            s.*key.number = OtherValue(key);
            written = std::to_string(s.*key.number);
        }
        SaveSettings(s, boxes);
        EXPECT_NE(
            ReadFileBytes(dir / "kivor.ini").find(std::string(key.name) + "=" + written + "\r\n"),
            std::string::npos);
        const Settings back = Load();
        for (const SettingsKey& other : SettingsKeys()) {
            if (other.text) {
                EXPECT_EQ(back.*other.text, &other == &key ? written : defaults.*other.text)
                    << other.name;
            } else {
                EXPECT_EQ(back.*other.number,
                          &other == &key ? s.*key.number : defaults.*other.number)
                    << other.name;
            }
        }
        if (key.text) {  // and a text that fills its room exactly comes back whole
            s.*key.text = std::string(key.room - 2, 'b') + Sjis("日");
            SaveSettings(s, boxes);
            EXPECT_EQ(Load().*key.text, s.*key.text);
        }
    }
    EXPECT_TRUE(boxes.m_shown.empty());
}

TEST_F(SettingsKeysTest, handWrittenValuesOutsideTheUsualOnesStayAsTheyAre) {
    // Colours outside 0..0xFFFFFF: loaded as read and written back as they
    // were.
    const std::string ini = "[ini]\r\nColorMainLetter=-1\r\nColorTitleBackGround=16777216\r\n";
    WriteFileBytes(dir / "kivor.ini", ini);
    const Settings s = Load();
    EXPECT_EQ(s.ColorMainLetter, -1);
    EXPECT_EQ(s.ColorTitleBackGround, 16777216);
    RecordingMessageBox boxes;
    SaveSettings(s, boxes);
    const std::string saved = ReadFileBytes(dir / "kivor.ini");
    EXPECT_NE(saved.find("ColorMainLetter=-1\r\n"), std::string::npos);
    EXPECT_NE(saved.find("ColorTitleBackGround=16777216\r\n"), std::string::npos);
}

TEST_F(SettingsKeysTest, aSaveTellsWhatItCouldNotWrite) {
    Settings s = Load();
    EXPECT_TRUE(WriteSettings(s).Ok());

    InjectFileFault(FaultOp::openWrite, "footer.txt", EACCES);
    InjectFileFault(FaultOp::rename, "kivor.ini", EROFS);
    s.FooterText = "new footer";
    const SettingsSaveResult failed = WriteSettings(s);
    EXPECT_FALSE(failed.Ok());
    EXPECT_EQ(failed.textFileError, EACCES);
    EXPECT_EQ(failed.textFilePath, dir / "footer.txt");
    EXPECT_EQ(failed.iniError, EROFS);
    EXPECT_TRUE(boxes.m_shown.empty()) << "writing alone shows nothing";

    // The program's save shows both, the text file first.
    const SettingsSaveResult shown = SaveSettings(s, boxes);
    EXPECT_EQ(shown.iniError, EROFS);
    ASSERT_EQ(boxes.m_shown.size(), 4u);
    EXPECT_EQ(boxes.m_shown[1].TextUtf8(),
              "ファイルのオープンに失敗しました。:098 " + (dir / "footer.txt"));
    EXPECT_EQ(boxes.m_shown[3].TextUtf8(), "設定を保存できませんでした: " + (dir / "kivor.ini"));
    ClearFileFaults();

    // A kivor.ini that cannot be read is left alone, and the result says so.
    WriteFileBytes(dir / "kivor.ini", "[ini]\r\nPromptToSave=1\r\n");
    InjectFileFault(FaultOp::openRead, "kivor.ini", EACCES);
    const SettingsSaveResult unread = WriteSettings(s);
    ClearFileFaults();
    EXPECT_EQ(unread.iniUnread, EACCES);
    EXPECT_EQ(unread.iniError, 0);
    EXPECT_EQ(ReadFileBytes(dir / "kivor.ini"), "[ini]\r\nPromptToSave=1\r\n");
}

}  // namespace
}  // namespace kivor
