// Text for the terminal, gathered in a buffer and written in large pieces:
// UTF-8 as it stands on a UTF-8 terminal, otherwise converted a piece at a
// time into the terminal's encoding (what it cannot hold becomes '?').
#pragma once

#include <cstdio>
#include <string>

namespace kivor {

class TerminalOutput {
  public:
    // `codeset`: the terminal's encoding (nl_langinfo(CODESET)); `utf8`
    // when it is UTF-8.
    TerminalOutput(std::FILE* stream, const char* codeset, bool utf8);
    ~TerminalOutput();  // writes what is left
    TerminalOutput(const TerminalOutput&) = delete;
    TerminalOutput& operator=(const TerminalOutput&) = delete;

    // The buffer to append whole lines of UTF-8 to; call Written after.
    std::string& Buffer() { return m_buffer; }
    // Writes the buffer out once it has grown large.
    void Written() {
        if (m_buffer.size() >= kPiece) Flush();
    }
    // Writes the buffer out now.
    void Flush();

  private:
    static constexpr std::size_t kPiece = 1 << 18;

    std::FILE* m_stream;
    std::string m_toCodeset;  // empty: UTF-8, written as it stands
    std::string m_buffer;
};

}  // namespace kivor
