#include "gui/diary/stored_byte_count.h"

#include <QTextBlock>
#include <QTextBlockUserData>
#include <QTextDocument>

#include "gui/diary/editor_text.h"

namespace kivor {

namespace {

// A block's share of the total; it subtracts itself when the block goes.
class BlockBytes : public QTextBlockUserData {
  public:
    BlockBytes(std::shared_ptr<long> total, long bytes)
        : m_total(std::move(total)), m_bytes(bytes) {
        *m_total += m_bytes;
    }
    ~BlockBytes() override { *m_total -= m_bytes; }
    void Set(long bytes) {
        *m_total += bytes - m_bytes;
        m_bytes = bytes;
    }

  private:
    std::shared_ptr<long> m_total;
    long m_bytes;
};

}  // namespace

StoredByteCount::StoredByteCount(QTextDocument* document)
    : QObject(document), m_document(document), m_blockBytes(std::make_shared<long>(0)) {
    connect(document, &QTextDocument::contentsChange, this, &StoredByteCount::OnContentsChange);
    OnContentsChange(0, 0, document->characterCount());
}

long StoredByteCount::Total() const {
    // Every block but the last ends in a line break: CR LF.
    return *m_blockBytes + 2L * (m_document->blockCount() - 1);
}

void StoredByteCount::OnContentsChange(int position, int /*charsRemoved*/, int charsAdded) {
    QTextBlock block = m_document->findBlock(position);
    if (!block.isValid()) block = m_document->lastBlock();
    QTextBlock last = m_document->findBlock(position + charsAdded);
    if (!last.isValid()) last = m_document->lastBlock();
    for (;; block = block.next()) {
        if (!block.isValid()) break;
        const long bytes = StoredByteLength(block.text());
        if (auto* data = static_cast<BlockBytes*>(block.userData())) {
            data->Set(bytes);
        } else {
            block.setUserData(new BlockBytes(m_blockBytes, bytes));
        }
        if (block == last) break;
    }
}

}  // namespace kivor
