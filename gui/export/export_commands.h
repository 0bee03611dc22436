// The export's command: ツール > 日記をHTMLへ書き出し and its tool-bar button.
#pragma once

class CMainFrame;

namespace kivor {

// Sets the frame's handlers: both run the export dialog on the frame's tree.
void BindExportCommands(CMainFrame& frame);

}  // namespace kivor
