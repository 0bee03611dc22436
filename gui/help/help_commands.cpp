#include "gui/help/help_commands.h"

#include <QCoreApplication>

#include "gui/help/about_dlg.h"
#include "gui/help/user_guide.h"
#include "gui/platform/qt_text.h"
#include "gui/platform/url_opener.h"
#include "gui/window/main_frame.h"
#include "gui/window/window_gui_texts.h"
#include "platform/message_box.h"

namespace kivor {

namespace {

// Opens the guide in the browser; a box names where it was looked for when
// it is nowhere.
void OpenUserGuide() {
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString guide = FindUserGuide(programDir);
    if (guide.isEmpty()) {
        AppMessageBox(CurrentMessageBoxService(),
                      ToCp932Lossy(GuideNotFoundMessage(
                          UserGuideCandidates(programDir).join(QLatin1Char('\n')))));
        return;
    }
    OpenUrlOrFileOrSay(guide);
}

}  // namespace

void BindHelpCommands(CMainFrame& frame) {
    frame.SetHandler(ID_HELP_FILE, [] { OpenUserGuide(); });
    frame.SetHandler(ID_HOMEPAGE, [] { OpenUrlOrFileOrSay(QStringLiteral(KIVOR_HOMEPAGE_URL)); });
    frame.SetHandler(ID_APP_ABOUT, [&frame] {
        CAboutDlg dialog(&frame);
        dialog.exec();
    });
}

}  // namespace kivor
