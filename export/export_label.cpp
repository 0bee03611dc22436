#include "export/export_label.h"

#include <optional>
#include <string_view>

#include "diary/calendar_tree.h"
#include "platform/cp932.h"

namespace kivor {

namespace {

bool AllDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return !text.empty();
}

// The kind of a label the tree makes ("2004年", "05月", "14日"): digits and
// one mark at the end. No other mark can hide in the digits, so the three
// tests need not run; nullopt for any other label.
std::optional<LabelKind> KindOfTreeLabel(std::string_view label) {
    if (label.size() != 4 && label.size() != 6) return std::nullopt;
    const std::string_view mark = label.substr(label.size() - 2);
    if (!AllDigits(label.substr(0, label.size() - 2))) return std::nullopt;
    if (label.size() == 6) {
        if (mark == kYearMark()) return LabelKind::year;
    } else if (mark == kMonthMark()) {
        return LabelKind::month;
    } else if (mark == kDayMark()) {
        return LabelKind::day;
    }
    return std::nullopt;
}

}  // namespace

LabelKind KindOfLabel(const std::string& label) {
    if (const std::optional<LabelKind> kind = KindOfTreeLabel(label)) return *kind;
    LabelKind kind = LabelKind::none;
    if (ContainsMb(label, kYearMark())) kind = LabelKind::year;
    if (ContainsMb(label, kMonthMark())) kind = LabelKind::month;
    if (ContainsMb(label, kDayMark())) kind = LabelKind::day;
    return kind;
}

LabelKind RunningDate::Take(const std::string& label) {
    const LabelKind kind = KindOfLabel(label);
    switch (kind) {
        case LabelKind::year:
            Y.assign(label, 0, 4);
            break;
        case LabelKind::month:
            M.assign(label, 0, 2);
            break;
        case LabelKind::day:
            D.assign(label, 0, 2);
            break;
        case LabelKind::none:
            break;
    }
    return kind;
}

}  // namespace kivor
