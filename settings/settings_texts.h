// The texts of the settings that the user reads, without Qt: the messages of
// a save that failed and the page title a fresh install starts with (CP932).
// The texts of the option sheets and their pages are in
// gui/settings/settings_gui_texts.h.
#pragma once

#include <string>

#include "platform/cp932.h"

namespace kivor {

// A save that failed; the file's path follows directly.
KIVOR_CP932_TEXT(kTextFileOpenFailed098, "ファイルのオープンに失敗しました。:098 ")
KIVOR_CP932_TEXT(kSettingsSaveFailed, "設定を保存できませんでした: ")

// The title of the exported pages until the user gives one.
KIVOR_CP932_TEXT(kDefaultHtmlTitle, "私の日記")

}  // namespace kivor
