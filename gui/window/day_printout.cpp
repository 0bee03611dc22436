#include "gui/window/day_printout.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

namespace kivor {

std::unique_ptr<QTextDocument> MakeDayPrintout(const QString& heading, const QString& text,
                                               const QFont& font) {
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(font);
    QTextCursor cursor(document.get());

    QTextCharFormat headingFormat;
    headingFormat.setFontWeight(QFont::Bold);
    headingFormat.setFontPointSize(font.pointSizeF() > 0 ? font.pointSizeF() * 1.3 : 13);
    QTextBlockFormat headingBlock;
    headingBlock.setBottomMargin(12);
    cursor.setBlockFormat(headingBlock);
    cursor.insertText(heading, headingFormat);

    // The entry below it, plain, line for line.
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(text);
    return document;
}

}  // namespace kivor
