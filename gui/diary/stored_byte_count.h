// The stored size (CP932 bytes, CR LF line ends) of a document's text, kept
// up to date from the document's change notices, so that the text limit can
// be checked per key without converting the whole text.
#pragma once

#include <QObject>
#include <memory>

class QTextDocument;

namespace kivor {

class StoredByteCount : public QObject {
    Q_OBJECT

  public:
    explicit StoredByteCount(QTextDocument* document);

    // Bytes the whole text takes when stored.
    long Total() const;

  private:
    void OnContentsChange(int position, int charsRemoved, int charsAdded);

    QTextDocument* m_document;
    // The sum of the blocks' text bytes. Each block carries its own count;
    // a block that goes takes its count with it, so removals need no
    // knowledge of the removed text.
    std::shared_ptr<long> m_blockBytes;
};

}  // namespace kivor
