// Opening a URL or a file with the program the desktop associates with it.
#pragma once

#include <QString>
#include <functional>

namespace kivor {

// Opens a URL, or a local file given by its path. True when the opening
// began; xdg-open may still find no program for it afterwards.
bool OpenUrlOrFile(const QString& target);

// The same; when nothing opens the target, a box says so and names it, also
// when xdg-open fails after it started (no browser, no program for the
// file), so the user can open it by hand.
bool OpenUrlOrFileOrSay(const QString& target);

// Test seam: replaces the desktop's opener (nullptr restores it).
void SetUrlOpener(std::function<bool(const QString&)> opener);

}  // namespace kivor
