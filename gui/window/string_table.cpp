#include "gui/window/string_table.h"

namespace kivor {

namespace {

struct StringEntry {
    int id;
    const char* text;  // UTF-8
};

constexpr StringEntry kStrings[] = {
    {kIdsAppTitle, "ケルノア"},
    {kIdsIdleMessage, "ﾚﾃﾞｨ"},
};

}  // namespace

QString LoadString(int id) {
    for (const StringEntry& entry : kStrings) {
        if (entry.id == id) return QString::fromUtf8(entry.text);
    }
    return QString();
}

}  // namespace kivor
