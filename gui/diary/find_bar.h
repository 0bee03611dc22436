// The find bar under the editor (Ctrl+F): a field, an option to treat
// hiragana and katakana alike, next / previous and a close button. It
// matches the open entry by the rules of the diary search (folded case and
// widths, every space-separated word must occur) and selects each match in
// turn, round the text. Esc closes it and gives the focus back to the editor.
// It never widens the window: where it is narrow it drops its label and
// buttons and shortens the option's text before its controls are squeezed.
#pragma once

#include <QWidget>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

class CFindBar : public QWidget {
    Q_OBJECT

  public:
    CFindBar(QPlainTextEdit* editor, QWidget* parent = nullptr);

    // Shows the bar and puts the focus in its field (its text selected).
    void Open();
    // Hides the bar; the editor takes the focus.
    void Close();
    // Selects the next / previous match after / before the editor's
    // selection, going round the text. False when nothing matches.
    bool FindNext();
    bool FindPrevious();

    QLineEdit* Field() const { return m_field; }
    QCheckBox* KanaAlike() const { return m_kanaAlike; }
    QLabel* Status() const { return m_status; }

  signals:
    // The user searched with the bar (typed, stepped, opened it).
    void used();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // A match as positions in the editor's document.
    struct Place {
        int start = 0;
        int end = 0;
    };
    std::vector<Place> Places() const;
    bool Step(int direction);
    // The count follows the text: another day opened, the text changed.
    void Recount();

    QPlainTextEdit* m_editor;
    QLineEdit* m_field;
    QCheckBox* m_kanaAlike;
    QLabel* m_status;
    // Left out where the bar is narrow (Enter, Shift+Enter and F3 remain).
    QLabel* m_label;  // "検索:"
    QToolButton* m_previous;
    QToolButton* m_next;
};
