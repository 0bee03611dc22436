#include "gui/platform/qt_message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "gui/platform/platform_gui_texts.h"
#include "gui/platform/qt_text.h"

namespace kivor {

MbAnswer QtMessageBoxService::Show(const std::string& text, const std::string& caption,
                                   MbButtons buttons, MbIcon icon) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(FromCp932(caption));
    box.setText(FromCp932(text));
    switch (icon) {
        case MbIcon::none:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MbIcon::exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case MbIcon::information:
            box.setIcon(QMessageBox::Information);
            break;
        case MbIcon::question:
            box.setIcon(QMessageBox::Question);
            break;
    }
    // The button texts of the Japanese system.
    switch (buttons) {
        case MbButtons::ok:
            box.addButton(OkButtonText(), QMessageBox::AcceptRole);
            break;
        case MbButtons::okCancel:
            box.setDefaultButton(box.addButton(OkButtonText(), QMessageBox::AcceptRole));
            box.setEscapeButton(box.addButton(CancelButtonText(), QMessageBox::RejectRole));
            break;
        case MbButtons::yesNo:
            box.setDefaultButton(box.addButton(YesButtonText(), QMessageBox::YesRole));
            box.setEscapeButton(box.addButton(NoButtonText(), QMessageBox::NoRole));
            break;
        case MbButtons::yesNoKeep: {
            QPushButton* yes = box.addButton(YesButtonText(), QMessageBox::YesRole);
            box.addButton(NoButtonText(), QMessageBox::NoRole);
            box.setDefaultButton(yes);
            box.setEscapeButton(yes);
            break;
        }
    }
    box.exec();
    QMessageBox::ButtonRole role = box.buttonRole(box.clickedButton());
    switch (buttons) {
        case MbButtons::ok:
            return MbAnswer::ok;
        case MbButtons::okCancel:
            return role == QMessageBox::AcceptRole ? MbAnswer::ok : MbAnswer::cancel;
        case MbButtons::yesNo:
            return role == QMessageBox::YesRole ? MbAnswer::yes : MbAnswer::no;
        case MbButtons::yesNoKeep:
            // Only a click on No says No; a box closed otherwise (also by the
            // end of the session) keeps.
            return role == QMessageBox::NoRole ? MbAnswer::no : MbAnswer::yes;
    }
    return MbAnswer::ok;
}

}  // namespace kivor
