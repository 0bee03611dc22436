#include "diary/folder_watch.h"

#include <QFileInfo>

#include "platform/qt_text.h"

DiaryFolderWatch::DiaryFolderWatch(const std::string& folder, QObject* parent) : QObject(parent) {
    for (QTimer* timer : {&m_folderTimer, &m_fileTimer}) {
        timer->setSingleShot(true);
        timer->setInterval(kSettleMs);
    }
    connect(&m_folderTimer, &QTimer::timeout, this, [this] {
        // A file replaced by a rename leaves the watch: watch the new one.
        WatchOpenDayFile();
        emit folderChanged();
    });
    connect(&m_fileTimer, &QTimer::timeout, this, [this] {
        WatchOpenDayFile();
        emit openDayFileChanged();
    });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_folderTimer,
            qOverload<>(&QTimer::start));
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_fileTimer,
            qOverload<>(&QTimer::start));
    const QString native = kivor::FromCp932(folder);
    if (QFileInfo(native).isDir()) m_watcher.addPath(native);
}

void DiaryFolderWatch::SetOpenDayFile(const std::string& path) {
    const QString file = path.empty() ? QString() : kivor::FromCp932(path);
    if (file == m_openDayFile) {
        WatchOpenDayFile();
        return;
    }
    if (!m_openDayFile.isEmpty()) m_watcher.removePath(m_openDayFile);
    m_openDayFile = file;
    WatchOpenDayFile();
}

void DiaryFolderWatch::WatchOpenDayFile() {
    if (m_openDayFile.isEmpty() || m_watcher.files().contains(m_openDayFile)) return;
    if (QFileInfo::exists(m_openDayFile)) m_watcher.addPath(m_openDayFile);
}
