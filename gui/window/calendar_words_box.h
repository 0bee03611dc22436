// The banner's box of the calendar's words for the day (和暦, holiday, 六曜):
// drawn like the read-only boxes beside it, its words laid out only when it
// is painted, so a day switch costs it no more than storing them. Words the
// banner is too narrow for are cut at its edge and whole in its tool tip.
#pragma once

#include <QString>
#include <QWidget>

class CCalendarWordsBox : public QWidget {
    Q_OBJECT

  public:
    explicit CCalendarWordsBox(QWidget* parent = nullptr);

    void setText(const QString& words);
    const QString& text() const { return m_words; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

  private:
    QString m_words;
};
