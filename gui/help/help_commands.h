// The help menu's commands: the user's guide (F1), the About box and the
// product's home page.
#pragma once

class CMainFrame;

namespace kivor {

// Sets the frame's handlers of the help commands.
void BindHelpCommands(CMainFrame& frame);

}  // namespace kivor
