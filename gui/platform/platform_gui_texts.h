// The texts of the platform layer's windows: the buttons of the message box
// and the property sheet, the colour dialog's caption, the message of a
// location that cannot be opened. The texts without Qt are in
// platform/platform_texts.h.
#pragma once

#include <QString>

namespace kivor {

inline QString OkButtonText() {
    return QStringLiteral("OK");
}
inline QString CancelButtonText() {
    return QStringLiteral("キャンセル");
}
inline QString YesButtonText() {
    return QStringLiteral("はい(&Y)");
}
inline QString NoButtonText() {
    return QStringLiteral("いいえ(&N)");
}
inline QString ApplyButtonText() {
    return QStringLiteral("適用(&A)");
}

inline QString ColorDialogCaption() {
    return QStringLiteral("色の設定");
}

// target: the URL or path as the user gave it.
inline QString CannotOpenLocationMessage(const QString& target) {
    return target + QStringLiteral(
                        "\nを開けませんでした。"
                        "開くプログラムがないか、開けない場所です。");
}

}  // namespace kivor
