#include "app/terminal_output.h"

#include <optional>

#include "platform/cp932.h"

namespace kivor {

TerminalOutput::TerminalOutput(std::FILE* stream, const char* codeset, bool utf8)
    : m_stream(stream), m_toCodeset(utf8 ? "" : std::string(codeset) + "//TRANSLIT") {
    m_buffer.reserve(kPiece + kPiece / 4);
}

TerminalOutput::~TerminalOutput() {
    Flush();
}

void TerminalOutput::Flush() {
    if (m_buffer.empty()) return;
    if (m_toCodeset.empty()) {
        std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_stream);
    } else {
        // The buffer holds whole lines, so a piece converts as the whole
        // text would. An encoding iconv does not know gets the text as it
        // stands.
        const std::optional<std::string> converted =
            ConvertText(m_buffer, m_toCodeset.c_str(), "UTF-8", "?", true);
        const std::string& out = converted ? *converted : m_buffer;
        std::fwrite(out.data(), 1, out.size(), m_stream);
    }
    m_buffer.clear();
}

}  // namespace kivor
