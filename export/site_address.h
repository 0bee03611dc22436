// What the pages for today's web tell search engines and link previews
// about where they are published: the sitemap (sitemap.xml, protocol 0.9)
// and the Open Graph tags of each page. Both need the pages' own address,
// which the home-page URL gives: the pages are taken to live in its folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kivor {

inline constexpr const char* kSitemapFileName = "sitemap.xml";

// The folder of the home-page URL (UTF-8), ending in "/"; nullopt unless it
// is an absolute http or https URL.
std::optional<std::string> PublishedAddress(std::string_view homePageUtf8);

// The sitemap of the pages (names in the export folder, UTF-8), in order.
std::string SitemapXml(const std::string& address, const std::vector<std::string>& pageNames);

// The Open Graph tags of one page: its title, a description, its address and
// its kind (a whole site's main page, or an article).
void AppendOpenGraph(std::string& out, const std::string& address, const std::string& pageName,
                     const std::string& title, const std::string& description, bool article);

// A description of a page from its text (UTF-8 HTML): tags left out, blanks
// run together, at most `most` characters.
std::string DescriptionOf(std::string_view html, std::size_t most = 100);

}  // namespace kivor
