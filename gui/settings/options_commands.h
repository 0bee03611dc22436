// The options' command: 表示 > 設定 and its tool-bar button.
#pragma once

class CMainFrame;

namespace kivor {

// Sets the frame's handler: the option sheet, after which the tree sorts
// its years and months as the options now say.
void BindOptionsCommands(CMainFrame& frame);

}  // namespace kivor
