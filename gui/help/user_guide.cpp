#include "gui/help/user_guide.h"

#include <QDir>
#include <QFileInfo>

namespace kivor {

QStringList UserGuideCandidates(const QString& programDir) {
    const QDir dir(programDir);
    return {QDir::cleanPath(dir.absoluteFilePath(QStringLiteral("../share/doc/kivor/guide.html"))),
            QDir::cleanPath(dir.absoluteFilePath(QStringLiteral("doc/guide.html")))};
}

QString FindUserGuide(const QString& programDir) {
    for (const QString& candidate : UserGuideCandidates(programDir)) {
        if (QFileInfo(candidate).isFile()) return candidate;
    }
    return {};
}

}  // namespace kivor
