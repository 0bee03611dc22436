// The texts of the platform layer that the user reads: message-box captions
// and messages. No Qt here, so the core can include it; the buttons and
// captions of the platform's windows are in gui/platform/platform_gui_texts.h.
#pragma once

#include <string>

#include "platform/cp932.h"

namespace kivor {

// CP932, for the message boxes.
KIVOR_CP932_TEXT(kAppTitle, "ケルノア")
// The caption of the box that shows the system's text for an error code.
KIVOR_CP932_TEXT(kErrorCaption, "Error")
// The diary folder's name cannot be held in CP932.
KIVOR_CP932_TEXT(kBadProgramNameMessage, "exe 名,プログラム名が不正です。")
// The system's text for kNotARegularFile.
KIVOR_CP932_TEXT(kNotRegularFileText,
                 "通常のファイルではありません (FIFO やデバイスは読み書きしません)")

// UTF-8: why the single-instance lock could not be taken (the start-up box
// converts it).
inline std::string LockFolderUnusableText(const std::string& folder, const std::string& why) {
    return "ロック用のフォルダ " + folder + " を使えません: " + why;
}
inline constexpr const char* kLockNotAFolder = "フォルダではありません";
inline constexpr const char* kLockOtherUsersFolder = "別のユーザーのフォルダです";
inline std::string LockFileNotRegularText(const std::string& file) {
    return "ロックファイル " + file + " が普通のファイルではありません";
}

}  // namespace kivor
