#include "gui/diary/folder_watch.h"

DiaryFolderWatch::DiaryFolderWatch(kivor::InotifyWatch watch, QObject* parent)
    : QObject(parent), m_watch(std::move(watch)) {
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
    if (m_watch.WatchesFolder()) {
        // Marking the files holds the folder for milliseconds in a large
        // diary, which the window's first paint (and its look for today's
        // file) need not wait for; the search cache fills later still.
        QTimer::singleShot(kAttributesAfterMs, this, [this] {
            m_addingAttributes = std::async(std::launch::async,
                                            [watch = &m_watch] { watch->AddFolderAttributes(); });
        });
    }
    // Without an inotify instance (the user's limit reached) nothing is
    // watched, as without a folder.
    if (m_watch.Fd() >= 0) {
        m_notifier = std::make_unique<QSocketNotifier>(m_watch.Fd(), QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this,
                &DiaryFolderWatch::ReadChanges);
    }
}

DiaryFolderWatch::~DiaryFolderWatch() {
    // The watch is used there until it returns.
    if (m_addingAttributes.valid()) m_addingAttributes.wait();
}

void DiaryFolderWatch::ReadChanges() {
    const kivor::InotifyWatch::Changes changes = m_watch.ReadChanges();
    if (changes.folder) m_folderTimer.start();
    if (changes.file) m_fileTimer.start();
}

void DiaryFolderWatch::SetOpenDayFile(const std::string& path) {
    if (path == m_openDayFile) {
        WatchOpenDayFile();
        return;
    }
    m_watch.UnwatchFile();
    m_openDayFile = path;
    WatchOpenDayFile();
}

void DiaryFolderWatch::WatchOpenDayFile() {
    if (m_openDayFile.empty() || m_watch.WatchesFile()) return;
    // A missing file is watched once it is there again (the folder's change
    // that brings it calls here).
    m_watch.WatchFile(m_openDayFile);
}
