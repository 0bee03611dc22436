// What Japanese writers count a text in: sheets of 400-character manuscript
// paper (原稿用紙), 20 squares a row and 20 rows a sheet. Each line of an
// entry starts a new row, a row holds 20 characters, and an empty line takes
// a row of its own.
#pragma once

#include <cstdint>
#include <string_view>

namespace kivor {

inline constexpr int kManuscriptSquaresPerRow = 20;
inline constexpr int kManuscriptRowsPerSheet = 20;

// The rows the entry's text (CP932) fills. Characters count as the
// statistics count them; a line break at the very end starts no row.
std::int64_t ManuscriptRows(std::string_view cp932);

// The sheets that many rows fill, the last one counted whole.
std::int64_t ManuscriptSheets(std::int64_t rows);

}  // namespace kivor
