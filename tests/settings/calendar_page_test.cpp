// The options' page "カレンダー": its four boxes, their defaults and what OK
// and Apply store.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

#include "gui/settings/options_sheet.h"
#include "sheet_test_support.h"

namespace kivor {
namespace {

using test::Find;
using test::Q;

// Holds the settings the sheet edits and records each change callback: how many came and a copy of
// the settings at that moment. The copy shows whether values were stored before the windows were
// told.
struct CalendarSheet {
    Settings settings = test::FreshSettings();
    int changes = 0;
    Settings whenChanged;
    std::unique_ptr<PropertySheet> sheet;

    void Open() {
        sheet = MakeOptionsSheet(
            nullptr, settings, [] {},
            [this] {
                ++changes;
                // Copying here captures what had been stored at the moment the callback ran.
                whenChanged = settings;
            });
        sheet->show();
        // Index 1 is the calendar tab, as the tab-text check in the first test confirms.
        sheet->SetActivePage(1);
    }
    // Boxes are looked up by id on page 1; ids 1081 to 1084 are the four options.
    QCheckBox* Box(int id) { return Find<QCheckBox>(sheet->Page(1), id); }
};

TEST(CalendarPage, showsTheFourOptionsWithTheirDefaults) {
    CalendarSheet c;
    c.Open();
    EXPECT_EQ(c.sheet->Tabs()->tabText(1), Q("カレンダー"));
    const struct {
        int id;
        const char* text;
        bool ticked;
    } boxes[] = {
        {1081, "祝日と土日を色で示す", true},
        {1082, "和暦を表示", true},
        {1083, "元年と書く", true},
        {1084, "六曜を表示", false},
    };
    for (const auto& b : boxes) {
        ASSERT_NE(c.Box(b.id), nullptr) << b.id;
        EXPECT_EQ(c.Box(b.id)->text(), Q(b.text));
        EXPECT_EQ(c.Box(b.id)->isChecked(), b.ticked) << b.id;
    }
    // Nothing has changed yet, so Apply starts disabled.
    EXPECT_FALSE(c.sheet->ApplyButton()->isEnabled());
}

TEST(CalendarPage, applyStoresEveryBoxAndTellsTheWindows) {
    CalendarSheet c;
    c.Open();
    // 元年 first: without the 和暦 it is greyed.
    for (int id : {1081, 1083, 1082, 1084}) c.Box(id)->click();
    EXPECT_TRUE(c.sheet->ApplyButton()->isEnabled());
    c.sheet->ApplyButton()->click();
    EXPECT_EQ(c.changes, 1);
    // The windows are told after the options are stored.
    EXPECT_EQ(c.whenChanged.CalendarColors, 0);
    EXPECT_EQ(c.whenChanged.CalendarEra, 0);
    EXPECT_EQ(c.whenChanged.CalendarGannen, 0);
    EXPECT_EQ(c.whenChanged.CalendarRokuyo, 1);
    // Cancel afterwards keeps what Apply stored.
    c.Box(1084)->click();
    c.sheet->CancelButton()->click();
    EXPECT_EQ(c.settings.CalendarRokuyo, 1);
}

TEST(CalendarPage, gannenIsGreyedWhileTheEraIsNotShown) {
    CalendarSheet c;
    // With the era off before opening, box 1083 starts greyed; ticking box 1082 enables it.
    c.settings.CalendarEra = 0;
    c.Open();
    EXPECT_FALSE(c.Box(1083)->isEnabled());
    c.Box(1082)->click();
    EXPECT_TRUE(c.Box(1083)->isEnabled());
}

}  // namespace
}  // namespace kivor
