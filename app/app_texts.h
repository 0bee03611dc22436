// The texts of the application that the user reads, without Qt: the main
// window's messages (CP932, for the message boxes and the editor), the
// start-up messages and the export command's lines. The texts of the windows
// are in gui/window/app_gui_texts.h, the commands' prompts and tool tips in
// gui/window/string_table.cpp.
#pragma once

#include <string>

#include "platform/cp932.h"

namespace kivor {

// The main window's title (UTF-8).
inline constexpr const char* kMainWindowTitle = "ケルノア";

// The main window's messages, CP932.
KIVOR_CP932_TEXT(kDayExistsMessage,
                 "指定した日時の日記は、既に存在します。その日の日記を開いて編集してください。")
KIVOR_CP932_TEXT(kSelectDayToDeleteMessage,
                 "削除したい日を選択してから削除してください。(年あるいは月をまとめて削除することは"
                 "できません。)")
// Follows "2004年/05月/14日" in the question before a day is deleted.
KIVOR_CP932_TEXT(kConfirmDeleteTail, "の日記を削除してもよろしいですか。")
KIVOR_CP932_TEXT(kWriteHerePlaceholder, "<ここに日記を書いてください>")
KIVOR_CP932_TEXT(kUnsavedTextAtClose,
                 "この日の日記を保存できなかったため、書いた内容が編集画面に残っています。\n"
                 "終了せずに、もう一度保存するか内容をコピーしますか。\n\n"
                 "いいえ: 内容を保存せずに終了します。")

// The start-up messages (UTF-8; the box converts them).
inline std::string RunningCopyNotRaisedMessage(const std::string& folderUtf8) {
    return "この日記フォルダはほかのケルノアが開いていますが、"
           "その窓を表示できませんでした。\n" +
           folderUtf8;
}
inline std::string CannotStartMessage(const std::string& why) {
    return "ケルノアを起動できません。\n" + why;
}

// The export command's lines on the terminal (UTF-8).
inline std::string ExportProgressText(std::size_t done, std::size_t total) {
    return "書き出し中 " + std::to_string(done) + " / " + std::to_string(total) + " 日";
}
inline std::string MissingDiaryFolderText(const std::string& folder) {
    return "日記のフォルダがありません: " + folder;
}

}  // namespace kivor
