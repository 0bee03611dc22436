// The window's own commands: the edit items (undo, cut, copy, paste, for the
// editor while it is the active pane), the status bar's display and 終了.
#pragma once

class CMainFrame;

namespace kivor {

// Sets the frame's handlers of the window's commands.
void BindWindowCommands(CMainFrame& frame);

}  // namespace kivor
