#include "gui/platform/url_opener.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "gui/platform/platform_gui_texts.h"
#include "gui/platform/qt_text.h"
#include "platform/message_box.h"

namespace kivor {

namespace {
std::function<bool(const QString&)>& Opener() {
    static std::function<bool(const QString&)> opener;
    return opener;
}
}  // namespace

bool OpenUrlOrFile(const QString& target) {
    if (target.isEmpty()) return false;
    if (Opener()) return Opener()(target);
    // A path (absolute, or relative to the current folder) opens as a local
    // file; anything else is read as a web address.
    QUrl url = QUrl::fromUserInput(target, QDir::currentPath(), QUrl::AssumeLocalFile);
    if (QFileInfo(target).isAbsolute()) url = QUrl::fromLocalFile(target);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool OpenUrlOrFileOrSay(const QString& target) {
    if (OpenUrlOrFile(target)) return true;
    AppMessageBox(CurrentMessageBoxService(), ToCp932Lossy(CannotOpenLocationMessage(target)));
    return false;
}

void SetUrlOpener(std::function<bool(const QString&)> opener) {
    Opener() = std::move(opener);
}

}  // namespace kivor
