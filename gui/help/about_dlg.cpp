#include "gui/help/about_dlg.h"

#include "gui/platform/dialog_units.h"
#include "gui/res/icons.h"
#include "gui/window/window_gui_texts.h"

using namespace kivor;

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(AboutCaption());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    const QFont font = DialogFont(9);
    setFont(font);
    const DialogUnits units(font);

    m_icon = new QLabel(this);
    m_icon->setPixmap(AppIconPixmap(32));
    m_icon->setGeometry(units.X(11), units.Y(17), 32, 32);

    m_version = new QLabel(AboutVersionText(), this);
    m_version->setTextFormat(Qt::PlainText);
    m_version->setGeometry(units.Rect(40, 10, 119, 8));

    m_licence = new QLabel(AboutLicenceText(), this);
    m_licence->setTextFormat(Qt::PlainText);
    m_licence->setWordWrap(true);
    m_licence->setGeometry(units.Rect(40, 21, 188, 22));

    m_buttonOk = new QPushButton(AboutOkText(), this);
    m_buttonOk->setDefault(true);
    m_buttonOk->setGeometry(units.Rect(178, 7, 50, 14));
    connect(m_buttonOk, &QPushButton::clicked, this, &QDialog::accept);

    m_link = new CStaticLink(QString(), this);
    m_link->setText(AboutHomePageLinkText());
    m_link->setGeometry(units.Rect(40, 45, 61, 8));

    setFixedSize(units.X(235), units.Y(65));
    OnInitDialog();
}

bool CAboutDlg::OnInitDialog() {
    m_link->m_link = QStringLiteral(KIVOR_HOMEPAGE_URL);
    m_buttonOk->setFocus(Qt::OtherFocusReason);
    return true;
}
