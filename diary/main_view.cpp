#include "diary/main_view.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <cerrno>
#include <ctime>

#include "diary/editor_notices.h"
#include "diary/editor_text.h"
#include "diary/entry_store.h"
#include "diary/stored_byte_count.h"
#include "platform/dialog_units.h"
#include "platform/error_text.h"
#include "platform/message_box.h"
#include "platform/qt_text.h"

using namespace kivor;

namespace {

QString ShownPath(const std::string& pathCp932) {
    return QString::fromStdString(Cp932ToUtf8Lossy(pathCp932));
}

}  // namespace

CMainView::CMainView(Settings& settings, QWidget* parent)
    : QPlainTextEdit(parent),
      m_settings(settings),
      m_day(settings.ProgramFolder),
      m_byteCount(new StoredByteCount(document())) {
    // Multi-line, both scroll bars as needed, no word wrap, the selection
    // kept visible.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(DialogFont(11));
    setEnabled(false);
}

CMainView::~CMainView() = default;

bool CMainView::LoadEntry(const EntryDate& date) {
    // The folder may have been set after the editor was made (settings are
    // loaded before the windows, tests set it late).
    m_day = OpenDay(m_settings.ProgramFolder);
    m_day.Open(date);
    m_szDateKey = m_day.Key();
    ShowDay();
    return true;
}

void CMainView::CloseDay() {
    m_day.Close();
    m_declinedRevision = -1;
    m_szDateKey.clear();
    setPlainText(QString());
    document()->setModified(false);
    setReadOnly(false);
}

void CMainView::ShowDay() {
    setReadOnly(false);
    m_declinedRevision = -1;
    switch (m_day.GetState()) {
        case LoadState::none:
            setPlainText(QString());
            break;
        case LoadState::missing:
            // No file yet: a new, empty entry.
            setPlainText(QString());
            m_day.SetShownBytes(std::string());
            break;
        case LoadState::unreadable:
            if (m_day.HadNul()) {
                // The NUL bytes cannot be shown; writing back would drop them.
                setPlainText(EntryTextToEditor(m_day.Bytes()).value_or(FromCp932(m_day.Bytes())));
                SetUnreadable(UnshowableEntryNotice());
            } else {
                setPlainText(QString());
                SetUnreadable(UnreadableEntryNotice());
            }
            break;
        case LoadState::loaded: {
            std::optional<QString> text = EntryTextToEditor(m_day.Bytes());
            if (!text) {
                setPlainText(
                    FromCp932(m_day.Bytes()).replace(QLatin1String("\r\n"), QLatin1String("\n")));
                m_day.MarkUnreadable();
                SetUnreadable(UnshowableEntryNotice());
                break;
            }
            setPlainText(*text);
            // The editor's own spelling of the stored text: a code with two
            // spellings in CP932 comes back as the other one, so "unchanged"
            // is judged against this, and an untouched day keeps its bytes.
            m_day.SetShownBytes(EditorTextToEntry(*text).value_or(m_day.Bytes()));
            break;
        }
    }
    document()->setModified(false);
}

void CMainView::SetUnreadable(const QString& notice) {
    setReadOnly(true);
    ShowStatus(notice);
}

void CMainView::SetWindowText(const QString& text) {
    setPlainText(text);
    document()->setModified(true);
}

std::optional<std::string> CMainView::EditorBytes() const {
    // An unmodified document still shows the text of the last load or save.
    if (!document()->isModified()) return m_day.ShownBytes();
    return EditorTextToEntry(document()->toRawText());
}

bool CMainView::HasUnsavedText() const {
    if (!m_day.IsOpen() || m_day.GetState() == LoadState::unreadable) return false;
    if (!document()->isModified()) return false;
    if (m_day.GetState() == LoadState::missing) return true;
    const std::optional<std::string> bytes = EditorBytes();
    return !bytes || *bytes != m_day.ShownBytes();
}

bool CMainView::SaveEntry(bool force) {
    // A message box shown below takes the focus from the editor; the save
    // its focus loss would start is this one.
    if (m_saving) return false;
    m_saving = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_saving};
    m_saveFailed = false;

    MessageBoxService& boxes = CurrentMessageBoxService();
    if (m_day.GetState() == LoadState::unreadable) {
        // The day is shown read-only and is never written: nothing to ask.
        m_bModified = 0;
        return false;
    }
    if (m_bModified && !force && m_settings.PromptToSave == 1) {
        MbAnswer answer =
            boxes.Show(kAskSaveChanges(), kConfirmCaption(), MbButtons::yesNo, MbIcon::question);
        if (answer != MbAnswer::yes) {
            m_bModified = 0;
            m_declinedRevision = document()->revision();
            return false;
        }
    }
    m_declinedRevision = -1;
    const bool wasModified = m_bModified != 0;
    m_bModified = 0;
    if (!m_day.IsOpen()) {
        AppMessageBox(boxes, kSelectDayToSave());
        return false;
    }
    const std::optional<std::string> bytes = EditorBytes();
    const QString fileName = ShownPath(m_day.Path());
    if (!bytes) {
        ShowStatus(SaveFailedNotice(CannotStoreCharacterNotice(), fileName));
        m_saveFailed = true;
        return false;
    }
    const OpenDay::SaveResult result = m_day.Save(*bytes, document()->isModified());
    switch (result.outcome) {
        case OpenDay::SaveOutcome::noDay:
        case OpenDay::SaveOutcome::readOnly:
            return false;
        case OpenDay::SaveOutcome::unchanged:
            return true;
        case OpenDay::SaveOutcome::written:
            document()->setModified(false);
            emit entryChanged(m_day.Date());
            if (result.recreated) {
                ShowStatus(RecreatedNotice(fileName));
            } else if (wasModified && !force && m_settings.PromptToSave != 1) {
                ShowStatus(AutoSavedNotice());
            }
            return true;
        case OpenDay::SaveOutcome::failed:
            ReportFailedSave(result.error);
            return true;
        case OpenDay::SaveOutcome::reloadNeeded:
            m_day.Open(m_day.Date());
            ShowDay();
            emit entryChanged(m_day.Date());
            ShowStatus(ReloadedNotice(fileName));
            return true;
        case OpenDay::SaveOutcome::deletedElsewhere:
            // The folder watch takes the day from the tree.
            ShowStatus(DeletedElsewhereNotice(fileName));
            return true;
        case OpenDay::SaveOutcome::conflict:
            if (!SettleConflict(*bytes)) m_saveFailed = true;
            return true;
    }
    return true;
}

bool CMainView::SettleConflict(const std::string& editorBytes) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string keptPath = m_day.ConflictPath(local);
    const QString fileName = ShownPath(m_day.Path());
    const QString keptName = ShownPath(keptPath);
    const MbAnswer answer =
        CurrentMessageBoxService().Show(ToCp932Lossy(ConflictQuestion(fileName, keptName)),
                                        kConfirmCaption(), MbButtons::yesNo, MbIcon::question);
    const bool keepEditor = answer == MbAnswer::yes;
    if (const int error = m_day.ResolveConflict(editorBytes, keepEditor, keptPath)) {
        ReportFailedSave(error);
        return false;
    }
    if (keepEditor) {
        document()->setModified(false);
    } else {
        ShowDay();
    }
    emit entryChanged(m_day.Date());
    ShowStatus(ConflictKeptNotice(keptName));
    return true;
}

void CMainView::ReportFailedSave(int error) {
    m_saveFailed = true;
    m_failedRevision = document()->revision();
    const QString fileName = ShownPath(m_day.Path());
    const QString reason = FromCp932(SystemErrorText(error));
    ShowStatus(SaveFailedNotice(reason, fileName));
    AppMessageBox(CurrentMessageBoxService(), ToCp932Lossy(SaveFailedMessage(fileName, reason)));
}

bool CMainView::LeaveDay() {
    if (!m_day.IsOpen()) return true;
    if (m_declinedRevision == document()->revision() && !m_bModified) return true;
    // The text the focus loss just failed to write is not tried again (and
    // told again) on the way out: it stays on its day.
    if (m_saveFailed && m_failedRevision == document()->revision()) return false;
    SaveEntry(false);
    return !m_saveFailed;
}

void CMainView::CheckOpenDayOnDisk() {
    if (!m_day.IsOpen() || m_saving) return;
    const bool unchanged = !HasUnsavedText();
    if (!unchanged) return;  // the save settles it, asking when both changed
    const OpenDay::DiskState disk = m_day.CheckDisk();
    const QString fileName = ShownPath(m_day.Path());
    if (disk.change == OpenDay::DiskChange::changed) {
        const int position = textCursor().position();
        m_day.Open(m_day.Date());
        ShowDay();
        emit entryChanged(m_day.Date());
        QTextCursor cursor = textCursor();
        cursor.setPosition(std::min(position, document()->characterCount() - 1));
        setTextCursor(cursor);
        ShowStatus(ReloadedNotice(fileName));
    } else if (disk.change == OpenDay::DiskChange::deleted) {
        ShowStatus(DeletedElsewhereNotice(fileName));
        emit dayDeletedElsewhere(m_day.Date());
    }
}

void CMainView::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    OnActivateView();
}

void CMainView::OnActivateView() {
    emit activated();
}

void CMainView::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    // A menu opening keeps the editor the focused pane; it is no focus loss.
    if (event->reason() == Qt::PopupFocusReason) return;
    if (!isEnabled()) {
        // Disabling the editor (the tree's selection is no day) pushes the
        // focus on; the day was left before: nothing is written.
        emit deactivated();
        return;
    }
    OnKillFocus();
}

void CMainView::OnKillFocus() {
    if (!m_ended) SaveEntry(false);
    emit deactivated();
}

void CMainView::keyPressEvent(QKeyEvent* event) {
    OnKeyDown(event);
}

namespace {

// Alt, F10 and the keys pressed while Alt is held (without Ctrl) are the
// system's keys for the menu and the window manager (Alt+Tab), no key
// presses of the editor's.
bool IsSystemKey(const QKeyEvent* event) {
    if (event->key() == Qt::Key_F10) return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & Qt::ControlModifier) return false;
    return event->key() == Qt::Key_Alt || (modifiers & Qt::AltModifier);
}

}  // namespace

void CMainView::OnKeyDown(QKeyEvent* event) {
    // Every key press counts, also arrows and modifiers alone.
    if (!IsSystemKey(event)) m_bModified = 1;
    const QString text = event->text();
    // Text the key would insert (not the control characters of Backspace,
    // Delete or Escape; a character beyond the BMP comes as two halves).
    const char16_t first = text.isEmpty() ? 0 : text.at(0).unicode();
    const bool insertsText = !text.isEmpty() && !isReadOnly() &&
                             !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) &&
                             ((first >= 0x20 && first != 0x7F) || first == u'\r' || first == u'\t');
    if (insertsText && !AcceptInsertion(text)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CMainView::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty() && !isReadOnly() &&
        !AcceptInsertion(event->commitString())) {
        QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(&withoutCommit);
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void CMainView::insertFromMimeData(const QMimeData* source) {
    if (isReadOnly() || !source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    if (!AcceptInsertion(source->text())) return;
    QPlainTextEdit::insertFromMimeData(source);
}

bool CMainView::AcceptInsertion(const QString& text) {
    if (!CanStoreText(text)) {
        ShowStatus(CannotStoreCharacterNotice());
        return false;
    }
    const long added = StoredByteLength(text);
    // Cheap bound first: no character takes more than two bytes.
    const long upperBound = 2L * document()->characterCount() + added;
    if (upperBound > kEditorTextLimit) {
        const QTextCursor cursor = textCursor();
        const long removed = StoredByteLength(cursor.selectedText());
        if (m_byteCount->Total() - removed + added > kEditorTextLimit) {
            ShowStatus(TextLimitNotice());
            return false;
        }
    }
    return true;
}

void CMainView::ShowStatus(const QString& text) {
    emit statusMessage(text);
}
