// The right-hand pane below the date banner: the entry editor, the find bar
// under it, and, while the diary has no entries and no day is open, a hint
// over the editor that tells how to begin.
#pragma once

#include <QWidget>

class CFindBar;
class QLabel;
class QPlainTextEdit;

class CEditorArea : public QWidget {
    Q_OBJECT

  public:
    // Takes the editor into its layout.
    CEditorArea(QPlainTextEdit* editor, QWidget* parent = nullptr);

    CFindBar* FindBar() const { return m_findBar; }
    QLabel* Hint() const { return m_hint; }
    // Shows the hint instead of the (empty, disabled) editor, or hides it.
    void ShowHint(bool show);

  private:
    QLabel* m_hint;
    CFindBar* m_findBar;
};
