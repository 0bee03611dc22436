// The texts of the application that the user reads, without Qt: the
// start-up messages and the export command's lines. The texts of the windows
// are in gui/window/window_gui_texts.h, the commands' prompts and tool tips in
// gui/window/command_table.cpp.
#pragma once

#include <string>

#include "platform/cp932.h"

namespace kivor {

// The start-up messages (UTF-8; the box converts them).
inline std::string RunningCopyNotRaisedMessage(const std::string& folderUtf8) {
    return "この日記フォルダはほかのケルノアが開いていますが、"
           "その窓を表示できませんでした。\n" +
           folderUtf8;
}
inline std::string CannotStartMessage(const std::string& why) {
    return "ケルノアを起動できません。\n" + why;
}

// What `kivor --version` prints (UTF-8): the version, the licence and the
// absence of warranty.
inline std::string VersionText(const std::string& version) {
    return "kivor " + version +
           "\n"
           "Copyright (C) 2026 The Kivor developers\n"
           "License GPL-3.0-or-later: GNU GPL version 3 or later "
           "<https://gnu.org/licenses/gpl.html>\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

// The export command's lines on the terminal (UTF-8).
inline std::string ExportProgressText(std::size_t done, std::size_t total) {
    return "書き出し中 " + std::to_string(done) + " / " + std::to_string(total) + " 日";
}
inline std::string MissingDiaryFolderText(const std::string& folder) {
    return "日記のフォルダがありません: " + folder;
}

}  // namespace kivor
