// The string table: the fixed texts of the windows that are known by
// resource ID. The commands' prompts and tool tips stand in their table
// (gui/window/command_table.cpp).
#pragma once

#include <QString>

namespace kivor {

// The string, or the empty text when the ID has no string.
QString LoadString(int id);

// String 57345, the idle text of the status bar's first pane.
inline constexpr int kIdsIdleMessage = 57345;
// String 57344, the application title.
inline constexpr int kIdsAppTitle = 57344;

}  // namespace kivor
