#include "gui/platform/url_opener.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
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

void SayCannotOpen(const QString& target) {
    AppMessageBox(CurrentMessageBoxService(), ToCp932Lossy(CannotOpenLocationMessage(target)));
}

QUrl TargetUrl(const QString& target) {
    // A path (absolute, or relative to the current folder) opens as a local
    // file; anything else is read as a web address.
    QUrl url = QUrl::fromUserInput(target, QDir::currentPath(), QUrl::AssumeLocalFile);
    if (QFileInfo(target).isAbsolute()) url = QUrl::fromLocalFile(target);
    return url;
}

// xdg-open, watched to its end: it fails with a non-zero status when it finds
// no program for the target (3 when there is no browser at all), which
// Qt's own opening does not tell. It may also run as long as the program it
// started, so its end is waited for without blocking.
bool OpenWithXdgOpen(const QString& program, const QString& target, const QUrl& url, bool say) {
    auto* process = new QProcess();
    process->setProgram(program);
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, target, say](int status, QProcess::ExitStatus how) {
                         process->deleteLater();
                         const bool failed = status != 0 || how != QProcess::NormalExit;
                         if (failed && say) SayCannotOpen(target);
                     });
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    return true;
}

bool Open(const QString& target, bool say) {
    if (target.isEmpty()) return false;
    if (Opener()) return Opener()(target);
    const QUrl url = TargetUrl(target);
    if (!url.isValid()) return false;
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!xdgOpen.isEmpty()) return OpenWithXdgOpen(xdgOpen, target, url, say);
    return QDesktopServices::openUrl(url);
}

}  // namespace

bool OpenUrlOrFile(const QString& target) {
    return Open(target, false);
}

bool OpenUrlOrFileOrSay(const QString& target) {
    if (Open(target, true)) return true;
    SayCannotOpen(target);
    return false;
}

void SetUrlOpener(std::function<bool(const QString&)> opener) {
    Opener() = std::move(opener);
}

}  // namespace kivor
