#include "diary/manuscript_paper.h"

#include "diary/search_text.h"

namespace kivor {

std::int64_t ManuscriptRows(std::string_view cp932) {
    std::int64_t rows = 0;
    std::size_t start = 0;
    // CR and LF are never the second byte of a CP932 character, so the text
    // splits into lines byte by byte.
    while (start < cp932.size()) {
        std::size_t end = cp932.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = cp932.size();
        const auto chars =
            static_cast<std::int64_t>(CountCp932Chars(cp932.substr(start, end - start)));
        rows += chars == 0 ? 1 : (chars + kManuscriptSquaresPerRow - 1) / kManuscriptSquaresPerRow;
        if (end < cp932.size() && cp932[end] == '\r' && end + 1 < cp932.size() &&
            cp932[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return rows;
}

std::int64_t ManuscriptSheets(std::int64_t rows) {
    return (rows + kManuscriptRowsPerSheet - 1) / kManuscriptRowsPerSheet;
}

}  // namespace kivor
