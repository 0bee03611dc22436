// Text placed in XML and HTML (element content and attribute values) and in
// URLs.
#pragma once

#include <string>
#include <string_view>

namespace kivor {

// Appends the UTF-8 text with & < > " escaped and the control characters
// XML cannot hold (all but tab and line ends) left out.
void AppendEscaped(std::string& out, std::string_view text);

// The text with every byte that `kept` refuses written as %XX.
std::string PercentEncoded(std::string_view text, bool (*kept)(unsigned char));

}  // namespace kivor
