/*
 * Derives the folder that the pages are published in from the home-page URL, then uses it in
 * sitemap entries and Open Graph tags. In both, the page name is percent-encoded by PageAddress
 * and the result escaped for XML or HTML. DescriptionOf reduces a page's HTML to a short text by
 * dropping tags and running blanks together. It counts UTF-8 characters rather than bytes.
 */
#include "export/site_address.h"

#include <cctype>

#include "export/xml_text.h"

namespace kivor {

namespace {

// The page's address: the folder's, then the name with the bytes a URL
// cannot carry as they are percent-encoded.
std::string PageAddress(const std::string& address, std::string_view name) {
    return address + PercentEncoded(name, [](unsigned char c) {
               // Kept as they are: printable ASCII except these six, with '/' among the bytes
               // kept. Spaces, control bytes and every byte from 0x80 up, such as those of a UTF-8
               // Japanese name, are encoded.
               return c > 0x20 && c < 0x7F && c != '%' && c != '"' && c != '<' && c != '>' &&
                      c != '#' && c != '?';
           });
}

bool IsUtf8Continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

std::optional<std::string> PublishedAddress(std::string_view url) {
    // The scheme literals are lowercase and each URL byte is lowered, so the comparison ignores
    // case.
    const auto startsWith = [url](std::string_view scheme) {
        if (url.size() < scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    std::size_t rest;
    if (startsWith("https://"))
        rest = 8;
    else if (startsWith("http://"))
        rest = 7;
    else
        return std::nullopt;
    const std::size_t hostEnd = url.find('/', rest);
    // A slash right after the scheme means the host is empty.
    if (hostEnd == rest) return std::nullopt;  // no host
    // The check covers the whole URL, query and fragment included.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == '"' || c == '<' || c == '>')
            return std::nullopt;
    // A URL with no slash after the host is the folder itself and gains a trailing slash.
    if (hostEnd == std::string_view::npos) return std::string(url) + "/";
    // The query and the fragment are no part of the folder. A last part with
    // no dot names a folder ("…/diary"), one with a dot a page in it.
    std::string_view path = url.substr(0, url.find_first_of("?#", hostEnd));
    // The slash at hostEnd always survives the cut, so rfind never returns npos. A path ending in
    // "/" gives an empty last part and is returned unchanged.
    const std::string_view last = path.substr(path.rfind('/') + 1);
    if (!last.empty() && last.find('.') == std::string_view::npos) return std::string(path) + "/";
    return std::string(path.substr(0, path.rfind('/') + 1));
}

std::string SitemapXml(const std::string& address, const std::vector<std::string>& pageNames) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n";
    for (const std::string& name : pageNames) {
        out += "<url><loc>";
        AppendEscaped(out, PageAddress(address, name));
        out += "</loc></url>\n";
    }
    out += "</urlset>\n";
    return out;
}

void AppendOpenGraph(std::string& out, const std::string& address, const std::string& pageName,
                     const std::string& title, const std::string& description, bool article) {
    const auto tag = [&out](const char* property, std::string_view content) {
        out += "<meta property=\"";
        out += property;
        out += "\" content=\"";
        AppendEscaped(out, content);
        out += "\">\n";
    };
    tag("og:title", title);
    tag("og:type", article ? "article" : "website");
    tag("og:url", PageAddress(address, pageName));
    // An empty description leaves the tag out rather than writing it empty.
    if (!description.empty()) tag("og:description", description);
    tag("og:locale", "ja_JP");
}

std::string DescriptionOf(std::string_view html, std::size_t most) {
    std::string out;
    std::size_t chars = 0;
    bool inTag = false, blank = false;
    // The loop ends at the first lead byte past `most`, so a multi-byte character is never cut.
    for (std::size_t i = 0; i < html.size() && chars <= most; ++i) {
        const auto c = static_cast<unsigned char>(html[i]);
        if (inTag) {
            inTag = c != '>';
            // The end of a tag counts as a blank, so "a<br>b" yields "a b".
            if (!inTag) blank = true;
            continue;
        }
        if (c == '<') {
            inTag = true;
            continue;
        }
        // Every control byte and the space count as blank.
        if (c <= 0x20) {
            blank = true;
            continue;
        }
        // Only lead and ASCII bytes are counted; continuation bytes are copied with their
        // character.
        if (!IsUtf8Continuation(c)) {
            if (chars == most) break;
            // A blank before the first character is dropped, and a trailing blank is never written
            // because the space is added only before a following character. The space counts
            // toward `most`.
            if (blank && !out.empty()) {
                out += ' ';
                ++chars;
                if (chars == most) break;
            }
            blank = false;
            ++chars;
        }
        out += static_cast<char>(c);
    }
    return out;
}

}  // namespace kivor
