// The document a printed day is: a heading with the date, its weekday, its
// 和暦 and holiday, then the entry's text as the editor shows it.
#pragma once

#include <QFont>
#include <QString>
#include <QTextDocument>
#include <memory>

namespace kivor {

std::unique_ptr<QTextDocument> MakeDayPrintout(const QString& heading, const QString& text,
                                               const QFont& font);

}  // namespace kivor
